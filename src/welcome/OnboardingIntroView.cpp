/*
 * Lays out the introduction dialog once, in its constructor, and afterwards changes just its icon.
 * The first showing starts a 400 ms animation, whose linear progress goes through springProgress
 * into setAppIconScale, which renders the icon afresh at each size. The button, Escape and closing
 * the window all end in done, which clears the setting that shouldShow reads. Without an
 * application icon the sheet still works, with neither icon nor animation.
 */
#include "OnboardingIntroView.h"

#include "project/AppInfo.h"
#include "project/AppSettings.h"
#include "project/ApplicationResources.h"
#include "widgets/SymbolIcon.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {

// Builds one row, a symbol beside a bold title and a wrapped text, owned by `parent`; the caller
// still has to put it into a layout.
QWidget *note(const QString &symbol, const QString &title, const QString &text, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->setSpacing(0);
    auto *image = new QLabel(row);
    image->setPixmap(symbolIcon(symbol).pixmap(22, 22));
    image->setAlignment(Qt::AlignTop);
    layout->addWidget(image, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(10, 0, 0, 0);
    texts->setSpacing(4);
    auto *titleLabel = new QLabel(title, row);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    // Title and text share one fixed width, so a short line cannot make its row narrower. The
    // constructor centres each row by itself, and rows of different widths would not line up.
    titleLabel->setFixedWidth(360);
    texts->addWidget(titleLabel);
    auto *textLabel = new QLabel(text, row);
    textLabel->setWordWrap(true);
    textLabel->setFixedWidth(360);
    // Word-wrapped labels must keep the height their lines need.
    textLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    // Wrapping has to be on before this measurement, or the height would be that of the unwrapped
    // text.
    textLabel->setMinimumHeight(textLabel->heightForWidth(360));
    texts->addWidget(textLabel);
    layout->addLayout(texts);
    return row;
}

// An under-damped spring (half a second, damping 0.5) played at double
// speed: the icon overshoots a little before it settles.
double springProgress(double t)
{
    constexpr double damping = 0.5;
    const double omega = 2.0 * M_PI / 0.5;
    // The animation hands in t from 0 to 1 over 400 ms, which is stretched here to 0.8 s of spring
    // time.
    const double seconds = t * 0.8;
    const double decay = std::exp(-damping * omega * seconds);
    const double damped = omega * std::sqrt(1.0 - damping * damping);
    // The spring's response to a step: 0 at the start, a peak of about 1.163 near t = 0.36, and
    // about 1.002 at t = 1. As a scale the peak is 0.8 + 0.2 * 1.163 = 1.033, which asks for 83
    // pixels for the 80 pixel icon.
    return 1.0 - decay * (std::cos(damped * seconds) + damping * omega / damped * std::sin(damped * seconds));
}

} // namespace

OnboardingIntroView::OnboardingIntroView(const AppInfo &info, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("onboarding-sheet"));
    setWindowTitle(tr("Welcome to"));
    setFixedSize(width, height);
    const QString name = info.applicationName();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 32, 24, 16);
    layout->setSpacing(4);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(44, 0, 0, 16);
    const QIcon icon = applicationIcon();
    if (!icon.isNull()) {
        m_icon = new QLabel(this);
        m_icon->setObjectName(QStringLiteral("onboarding-icon"));
        // The label keeps its full size while the pixmap in it grows, so the titles beside it do
        // not move.
        m_icon->setFixedSize(iconSize, iconSize);
        m_icon->setAlignment(Qt::AlignCenter);
        header->addWidget(m_icon);
        setAppIconScale(0.8);
    }
    auto *titles = new QVBoxLayout;
    auto *welcome = new QLabel(tr("Welcome to"), this);
    welcome->setFixedWidth(200);
    titles->addWidget(welcome);
    auto *appTitle = new QLabel(tr("%1 for SQLite").arg(name), this);
    appTitle->setObjectName(QStringLiteral("onboarding-title"));
    QFont large = appTitle->font();
    large.setPointSizeF(large.pointSizeF() * 2.0);
    appTitle->setFont(large);
    QPalette accent = appTitle->palette();
    accent.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    appTitle->setPalette(accent);
    appTitle->setMinimumWidth(300);
    titles->addWidget(appTitle);
    header->addLayout(titles);
    header->addStretch(1);
    layout->addLayout(header);

    layout->addWidget(note(QStringLiteral("list.clipboard"), QStringLiteral("Database editor"),
                           QStringLiteral("Use ") + name
                               + QStringLiteral(" to run SQL queries and understand the database schema."),
                           this),
                      0, Qt::AlignHCenter);
    layout->addWidget(note(QStringLiteral("chart.pie"), QStringLiteral("Comprehensive statistics"),
                           QStringLiteral("Show detailed database statistics and disk space utilization."), this),
                      0, Qt::AlignHCenter);
    layout->addWidget(
        note(QStringLiteral("doc"), QStringLiteral("SQLite databases"),
             QStringLiteral("Add the SQLite databases you want to work with, read-only or writeable. ") + name
                 + QStringLiteral(" will not move or copy your database,\nthe ") + name
                 + QStringLiteral(" project only stores the path to the database file."),
             this),
        0, Qt::AlignHCenter);
    layout->addWidget(note(QStringLiteral("hand.raised"), QStringLiteral("No tracking, your data"),
                           QStringLiteral("Your data is yours and what you do with ") + name
                               + QStringLiteral(" is none of our business. Our privacy policy is simple: ") + name
                               + QStringLiteral(" does not collect, store or sell any user data."),
                           this),
                      0, Qt::AlignHCenter);
    layout->addStretch(1);
    auto *getStarted = new QPushButton(tr("Get started"), this);
    getStarted->setObjectName(QStringLiteral("onboarding-get-started"));
    getStarted->setDefault(true);
    getStarted->setAutoDefault(true);
    connect(getStarted, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(getStarted, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    m_grow = new QVariantAnimation(this);
    m_grow->setDuration(400);
    m_grow->setStartValue(0.0);
    m_grow->setEndValue(1.0);
    connect(m_grow, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        setAppIconScale(0.8 + 0.2 * springProgress(value.toDouble()));
    });
    // The spring has not quite come to rest at t = 1, so the final scale is set to exactly 1.0,
    // which also tells showEvent not to play the animation again.
    connect(m_grow, &QVariantAnimation::finished, this, [this] { setAppIconScale(1.0); });
}

bool OnboardingIntroView::shouldShow()
{
    return AppSettings::onBoardingShowPopover();
}

// accept() and reject() both end here, which makes this the one place to store the setting. It is
// written before the base class hides the dialog and emits its signals.
void OnboardingIntroView::done(int result)
{
    // "Get started", Escape or the window's close button: not again.
    AppSettings::setValue(AppSettings::Key::onBoardingShowPopover, false);
    QDialog::done(result);
}

void OnboardingIntroView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A second show during the animation does not restart it, and one after it finds the scale at
    // 1.0 and leaves the icon alone.
    if (m_icon && m_grow->state() != QAbstractAnimation::Running && m_appIconScale < 1.0)
        m_grow->start();
}

void OnboardingIntroView::setAppIconScale(double scale)
{
    m_appIconScale = scale;
    if (!m_icon)
        return;
    // Rounds to whole pixels, 80 * 0.8 giving 64, and asks for at least 1 so that a tiny scale
    // cannot request an empty size.
    const int edge = std::max(1, int(std::lround(iconSize * scale)));
    m_icon->setPixmap(applicationIcon().pixmap(edge, edge));
}
