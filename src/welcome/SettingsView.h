#pragma once

#include <QWidget>

class GeneralSettingsView;

// The settings window's content, always 540 by 200: one "Limits" tab.
class SettingsView : public QWidget
{
    Q_OBJECT

public:
    enum class Tabs { limits, advanced };
    static constexpr int width = 540;
    static constexpr int height = 200;

    explicit SettingsView(QWidget *parent = nullptr);

    [[nodiscard]] GeneralSettingsView *general() const noexcept { return m_general; }

private:
    GeneralSettingsView *m_general;
};
