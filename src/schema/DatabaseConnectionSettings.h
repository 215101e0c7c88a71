#pragma once

#include <QWidget>

class DatabaseFormViewModel;
class HelpPopoverIcon;
class QCheckBox;
class QLabel;

// The "Connection settings" section of both connection forms: switches for
// read-only mode, foreign keys, defensive mode, trusted schema (shown
// inverted, as "Disable trusted schema") and statistics on close, writing
// straight into the form model's connection configuration. Every option but
// read-only mode has a help symbol whose popover opens while the pointer
// rests on it. GUI thread.
class DatabaseConnectionSettings : public QWidget
{
    Q_OBJECT

public:
    static constexpr int groupWidth = 320;
    static inline const QString foreignKeysDocumentation =
        QStringLiteral("https://www.sqlite.org/foreignkeys.html#fk_enable");

    explicit DatabaseConnectionSettings(DatabaseFormViewModel &viewModel, QWidget *parent = nullptr);

    [[nodiscard]] QCheckBox *readOnly() const noexcept { return m_readOnly; }
    [[nodiscard]] QCheckBox *foreignKeys() const noexcept { return m_foreignKeys; }
    [[nodiscard]] QCheckBox *defensiveMode() const noexcept { return m_defensiveMode; }
    [[nodiscard]] QCheckBox *disableTrustedSchema() const noexcept { return m_disableTrustedSchema; }
    [[nodiscard]] QCheckBox *gatherStatistics() const noexcept { return m_gatherStatistics; }
    // The symbol name the lock beside the read-only switch shows.
    [[nodiscard]] QString lockSymbol() const;
    [[nodiscard]] HelpPopoverIcon *help(QCheckBox *toggle) const;

private:
    void configChanged();

    DatabaseFormViewModel &m_viewModel;
    QCheckBox *m_readOnly;
    QCheckBox *m_foreignKeys;
    QCheckBox *m_defensiveMode;
    QCheckBox *m_disableTrustedSchema;
    QCheckBox *m_gatherStatistics;
    QLabel *m_lock;
};
