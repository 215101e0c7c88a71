#pragma once

#include "WelcomeHandlers.h"

#include <QWidget>

class AppInfo;
class QCheckBox;
class QGraphicsOpacityEffect;
class QLabel;
class QVariantAnimation;

// The welcome window's left panel: the program's icon, name and version
// (a click on the version copies it), the three actions, and, while the
// pointer is over the panel, the check box that decides whether the window
// shows at the next launch ("ui.welcomeWindow.hide", inverted). GUI thread.
class WelcomeView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int panelWidth = 384;

    WelcomeView(const AppInfo &info, WelcomeHandlers handlers, QWidget *parent = nullptr);

    [[nodiscard]] bool isHovering() const noexcept { return m_hovering; }
    void setHovering(bool hovering);
    [[nodiscard]] QCheckBox *launchCheckBox() const noexcept { return m_showAtLaunch; }
    // What a click on the version line puts on the clipboard.
    [[nodiscard]] static QString versionClipboardText(const AppInfo &info);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyBackground();

    WelcomeHandlers m_handlers;
    QString m_versionText;
    QLabel *m_version = nullptr;
    QCheckBox *m_showAtLaunch = nullptr;
    QGraphicsOpacityEffect *m_checkBoxOpacity = nullptr;
    QVariantAnimation *m_fade = nullptr;
    bool m_hovering = false;
};
