#pragma once

#include <QWidget>

class QLabel;
class QSlider;

// The "Limits" tab of the settings window: the memory budget of one result
// set, chosen on a slider in steps of 128 MiB from 128 MiB to 2 GiB and
// stored at once under "db.resultset.memory.sizeLimit.bytes", with a
// sentence that names the current budget. GUI thread.
class GeneralSettingsView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double step = 134217728.0;       // 128 MiB
    static constexpr double minimum = 134217728.0;    // 128 MiB
    static constexpr double maximum = 2147483648.0;   // 2 GiB
    static constexpr double defaultValue = 536870912.0;

    explicit GeneralSettingsView(QWidget *parent = nullptr);

    [[nodiscard]] QSlider *slider() const noexcept { return m_slider; }
    [[nodiscard]] QLabel *sentence() const noexcept { return m_sentence; }

    // The sentence for a stored value; a value that is not a whole number
    // of bytes in the 64-bit range (only an outside edit can store one)
    // names the default budget.
    [[nodiscard]] static QString sentenceText(double bytes);
    // The value the view works with: the stored one, or the default.
    [[nodiscard]] static double storedValue();

private:
    void showValue(double bytes);

    QSlider *m_slider;
    QLabel *m_sentence;
};
