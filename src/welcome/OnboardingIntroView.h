#pragma once

#include <QDialog>

class AppInfo;
class QLabel;
class QVariantAnimation;

// The sheet that introduces the program in a new project window: the icon
// (growing from 0.8 to full size with a little overshoot), the name, four
// short notes and "Get started". Any way of closing it stores false under
// "onboarding.popover.show", so no later window shows it. GUI thread.
class OnboardingIntroView : public QDialog
{
    Q_OBJECT

public:
    static constexpr int width = 480;
    static constexpr int height = 520;
    static constexpr int iconSize = 80;

    explicit OnboardingIntroView(const AppInfo &info, QWidget *parent = nullptr);

    // Whether a project window should present the sheet now.
    [[nodiscard]] static bool shouldShow();
    [[nodiscard]] double appIconScale() const noexcept { return m_appIconScale; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setAppIconScale(double scale);

    QLabel *m_icon = nullptr;
    QVariantAnimation *m_grow = nullptr;
    double m_appIconScale = 0.8;
};
