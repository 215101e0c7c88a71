/*
 * Builds the panel once and from then on reacts to clicks, to the pointer entering or leaving, and
 * to palette changes. The action rows call the handlers passed in, while the version label is
 * watched through an event filter because a plain label has no clicked signal. The hover state
 * drives m_fade, which moves the check box's opacity, and the box is really hidden once a fade-out
 * has ended. The check box and the stored setting have opposite meanings, so the value is negated
 * both when read and when written.
 */
#include "WelcomeView.h"

#include "WelcomeActionView.h"
#include "project/AppInfo.h"
#include "project/AppSettings.h"
#include "project/ApplicationResources.h"
#include "widgets/SecondaryTextColour.h"

#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

WelcomeView::WelcomeView(const AppInfo &info, WelcomeHandlers handlers, QWidget *parent)
    : QWidget(parent)
    , m_handlers(std::move(handlers))
    , m_versionText(versionClipboardText(info))
{
    setObjectName(QStringLiteral("welcome-view"));
    // Without this the background colour that applyBackground puts into the palette would not be
    // painted.
    setAutoFillBackground(true);
    setMinimumWidth(panelWidth);
    const QString name = info.applicationName();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(56, 14, 56, 16);
    layout->setSpacing(8);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("welcome-icon"));
    icon->setPixmap(applicationIcon().pixmap(128, 128));
    icon->setFixedSize(128, 128);
    icon->setScaledContents(true);
    layout->addWidget(icon, 0, Qt::AlignHCenter);

    auto *title = new QLabel(name + tr(" for SQLite"), this);
    title->setObjectName(QStringLiteral("welcome-title"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(38);
    title->setFont(titleFont);
    layout->addWidget(title, 0, Qt::AlignHCenter);

    m_version = new QLabel(tr("Version %1 (%2)").arg(info.shortVersion(), info.buildNumber()), this);
    m_version->setObjectName(QStringLiteral("welcome-version"));
    QFont versionFont = m_version->font();
    versionFont.setPixelSize(13);
    m_version->setFont(versionFont);
    m_version->setCursor(Qt::PointingHandCursor);
    m_version->setToolTip(tr("Copy application version to clipboard"));
    m_version->installEventFilter(this);
    applySecondaryTextColour(*m_version, *this);
    layout->addWidget(m_version, 0, Qt::AlignHCenter);
    layout->addSpacing(10);

    struct Action
    {
        const char *icon;
        QString title;
        QString subtitle;
        std::function<void()> run;
    };
    // The first and third action close the window themselves, while the second passes `dismiss` on
    // as the completion. The handlers are called untested, so all three must be set.
    const Action actions[] = {
        {"plus.square", tr("Create a new project"), tr("Start fresh with a new, empty project"),
         [this] {
             m_handlers.newDocument(NewWindow::empty);
             m_handlers.dismiss();
         }},
        {"doc.on.doc", tr("Open an existing project"), tr("Open an existing project on your computer"),
         [this] { m_handlers.open(std::nullopt, m_handlers.dismiss); }},
        {"megaphone.fill", tr("Open a test project"), tr("Try out Pelorax with a test project"),
         [this] {
             m_handlers.newDocument(NewWindow::onboardingProject);
             m_handlers.dismiss();
         }},
    };
    auto *rows = new QVBoxLayout;
    rows->setSpacing(15);
    for (const Action &action : actions) {
        auto *row = new WelcomeActionView(QString::fromLatin1(action.icon), action.title, action.subtitle, this);
        // connect stores a copy of the function, so it outlives the local array.
        connect(row, &WelcomeActionView::triggered, this, action.run);
        rows->addWidget(row);
    }
    layout->addLayout(rows);
    layout->addStretch(1);

    m_showAtLaunch = new QCheckBox(tr("Show this window when %1 launches").arg(name), this);
    m_showAtLaunch->setObjectName(QStringLiteral("welcome-show-at-launch"));
    // Set before the connection is made, so the initial state is not written back to the settings.
    m_showAtLaunch->setChecked(!AppSettings::welcomeWindowHide());
    connect(m_showAtLaunch, &QCheckBox::toggled, this,
            [](bool checked) { AppSettings::setValue(AppSettings::Key::welcomeWindowHide, !checked); });
    m_checkBoxOpacity = new QGraphicsOpacityEffect(m_showAtLaunch);
    m_checkBoxOpacity->setOpacity(0.0);
    m_showAtLaunch->setGraphicsEffect(m_checkBoxOpacity);
    // Hidden as well as transparent, since a merely transparent box could still be clicked or take
    // the keyboard focus.
    m_showAtLaunch->setVisible(false);
    layout->addWidget(m_showAtLaunch, 0, Qt::AlignHCenter);

    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(250);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_checkBoxOpacity->setOpacity(value.toDouble()); });
    // stop() does not emit finished, so this runs at the real end of a fade. A fade-in ends here
    // too, hence the test.
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        if (!m_hovering)
            m_showAtLaunch->setVisible(false);
    });
    applyBackground();
}

QString WelcomeView::versionClipboardText(const AppInfo &info)
{
    return info.applicationName() + QStringLiteral(": ") + info.shortVersion() + QStringLiteral(" (")
           + info.buildNumber() + QStringLiteral(")");
}

void WelcomeView::setHovering(bool hovering)
{
    // A repeated report of the same state must not restart the fade.
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    if (hovering) {
        // The setting may have changed in another welcome window.
        const QSignalBlocker blocker(m_showAtLaunch);
        // With signals blocked, this refresh does not reach the toggled handler and so writes
        // nothing.
        m_showAtLaunch->setChecked(!AppSettings::welcomeWindowHide());
        m_showAtLaunch->setVisible(true);
    }
    m_fade->stop();
    // Starts from the current opacity, so a reversal does not jump: leaving at 0.4 during a
    // fade-in runs from 0.4 to 0.0, again in 250 ms.
    m_fade->setStartValue(m_checkBoxOpacity->opacity());
    m_fade->setEndValue(hovering ? 1.0 : 0.0);
    m_fade->start();
}

void WelcomeView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setHovering(true);
}

void WelcomeView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHovering(false);
}

bool WelcomeView::event(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        applyBackground();
    return QWidget::event(event);
}

bool WelcomeView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_version && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(m_versionText);
        // The release is consumed here and does not go on to the label.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void WelcomeView::applyBackground()
{
    // White in a light scheme; the window colour in a dark one.
    QPalette colours = palette();
    // The application's palette is read, as this widget's own Window colour may already be the
    // white set below.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    // Lightness runs from 0 to 255: a window grey of 240 leads to white, one of 32 counts as dark
    // and is kept.
    const bool dark = window.lightness() < 128;
    const QColor background = dark ? window : QColor(Qt::white);
    // setPalette leads back here through the PaletteChange that event() handles, and this
    // comparison ends that loop.
    if (colours.color(QPalette::Window) == background)
        return;
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
}
