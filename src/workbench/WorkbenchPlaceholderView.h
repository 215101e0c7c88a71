#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class KeyboardShortcutPanel;
class PlaceholderView;

// What the detail column shows while no database is active: the books
// symbol, a title, an optional subtitle and, under a divider, the shortcut
// hints, centred in the secondary text colour. GUI thread.
class WorkbenchPlaceholderView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int iconSize = 70;
    static constexpr int dividerWidth = 400;
    static constexpr int panelHeight = 120;

    explicit WorkbenchPlaceholderView(QWidget *parent = nullptr);

    void setTexts(const QString &title, const std::optional<QString> &subtitle);
    [[nodiscard]] QString title() const;
    // Nothing while there is no subtitle.
    [[nodiscard]] std::optional<QString> subtitle() const;
    [[nodiscard]] KeyboardShortcutPanel &shortcutPanel() const noexcept { return *m_panel; }

private:
    PlaceholderView *m_placeholder;
    KeyboardShortcutPanel *m_panel;
};
