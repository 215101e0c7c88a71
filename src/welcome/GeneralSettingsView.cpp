/*
 * Edits the memory limit for result sets with a slider whose positions count steps of 128 MiB. At
 * construction storedValue supplies the limit and showValue presents it without storing anything.
 * After that, each change of the slider writes the new limit to the settings and refreshes the
 * sentence.
 */
#include "GeneralSettingsView.h"

#include "HelpLinks.h"
#include "project/AppSettings.h"
#include "project/ByteCountFormat.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

GeneralSettingsView::GeneralSettingsView(QWidget *parent)
    : QWidget(parent)
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_sentence(new QLabel(this))
{
    setObjectName(QStringLiteral("settings-general"));
    auto *layout = new QVBoxLayout(this);

    auto *title = new QLabel(tr("Result set limits"), this);
    QFont title3 = title->font();
    title3.setPointSizeF(title3.pointSizeF() * 1.15);
    title->setFont(title3);
    layout->addWidget(title);

    m_slider->setObjectName(QStringLiteral("settings-memory-limit-slider"));
    // Slider positions are ints, and the maximum of 2147483648 bytes is one more than a 32-bit int
    // holds. Counted in steps, the range is 1 to 16.
    m_slider->setRange(int(minimum / step), int(maximum / step));
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    layout->addWidget(m_slider);

    m_sentence->setObjectName(QStringLiteral("settings-memory-limit-text"));
    m_sentence->setTextFormat(Qt::RichText);
    m_sentence->setWordWrap(true);
    layout->addWidget(m_sentence);
    layout->addStretch(1);

    auto *links = new QHBoxLayout;
    links->addStretch(1);
    auto *documentation = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                         .arg(HelpLinks::limitsDocumentation.toHtmlEscaped(),
                                              tr("Limits documentation").toHtmlEscaped()),
                                     this);
    documentation->setObjectName(QStringLiteral("settings-limits-documentation"));
    documentation->setOpenExternalLinks(true);
    links->addWidget(documentation);
    layout->addLayout(links);

    showValue(storedValue());
    // Stored as the slider moves, not only when it is let go.
    connect(m_slider, &QSlider::valueChanged, this, [this](int position) {
        // Position 4 stands for 536870912 bytes, which is 512 MiB.
        const double bytes = position * step;
        AppSettings::setValue(AppSettings::Key::resultSetMemorySizeLimitBytes, bytes);
        m_sentence->setText(sentenceText(bytes));
    });
}

double GeneralSettingsView::storedValue()
{
    const QVariant stored = AppSettings::store()->value(AppSettings::key(AppSettings::Key::resultSetMemorySizeLimitBytes));
    bool ok = false;
    // A missing value or text that isn't a number gives the default. Text such as "nan" does
    // convert, which is why the other methods test for finite values.
    const double value = stored.toDouble(&ok);
    return stored.isValid() && ok ? value : defaultValue;
}

QString GeneralSettingsView::sentenceText(double bytes)
{
    // The upper bound is 2 to the power of 63, the first double too large for qint64; converting
    // it or anything beyond would be undefined.
    const bool representable = std::isfinite(bytes) && bytes >= 0.0 && bytes < 9223372036854775808.0;
    // Fractions of a byte are cut off, so 1000.7 is named as 1000.
    const auto whole = static_cast<qint64>(std::trunc(representable ? bytes : defaultValue));
    return tr("Result sets that contain <code>BLOB</code>s will be limited to not exceed %1 of memory.")
        .arg(formatMemoryByteCount(whole).toHtmlEscaped());
}

void GeneralSettingsView::showValue(double bytes)
{
    // The slider shows the nearest of its steps; the stored value stays as
    // it is until the slider moves.
    const double position = std::isfinite(bytes) ? std::round(bytes / step) : defaultValue / step;
    // Without the blocker, a connected valueChanged handler would overwrite the exact stored value
    // with the rounded one.
    const QSignalBlocker blocker(m_slider);
    // Clamping happens before the conversion to int, since a huge stored value might not fit; 10
    // GiB is 80 steps and becomes 16.
    m_slider->setValue(int(std::clamp(position, minimum / step, maximum / step)));
    m_sentence->setText(sentenceText(bytes));
}
