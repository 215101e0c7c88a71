#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class KeyboardShortcutPanel;
class QLabel;

// What the detail column shows while no database is active: the books
// symbol, a title, an optional subtitle and the shortcut hints, centred in
// the secondary text colour. GUI thread.
class WorkbenchPlaceholderView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int iconSize = 70;
    static constexpr int titleMaximumWidth = 400;
    static constexpr int panelHeight = 120;

    explicit WorkbenchPlaceholderView(QWidget *parent = nullptr);

    void setTexts(const QString &title, const std::optional<QString> &subtitle);
    [[nodiscard]] QString title() const;
    // Empty while there is no subtitle.
    [[nodiscard]] std::optional<QString> subtitle() const;
    [[nodiscard]] KeyboardShortcutPanel &shortcutPanel() const noexcept { return *m_panel; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColours();

    QLabel *m_icon;
    QLabel *m_title;
    QWidget *m_subtitleSpace;
    QLabel *m_subtitle;
    KeyboardShortcutPanel *m_panel;
};
