/*
 * Draws two arcs from four animated values: an end and a rotation for each. Showing the widget
 * starts a repeating timer, and every cycle queues four one-shot timers whose steps call animate()
 * with new targets. Each change of an animated value asks for a repaint, which reads the values
 * through presented(). m_targets holds where each value is heading and where it rests once its
 * animation is over, so further turns build on it.
 */
#include "Spinner.h"

#include "project/AppColor.h"

#include <QEasingCurve>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr double spinnerStart = 0.0;
constexpr double shortArc = 0.03;
constexpr double topRotation = 270.0;

int milliseconds(double seconds)
{
    // Rounds instead of truncating, so that a product landing just below 1475 still gives 1475.
    return int(std::lround(seconds * 1000.0));
}

QEasingCurve easeInOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

// The targets follow the order of Value: both ends at the short arc, both rotations at 270
// degrees.
Spinner::Spinner(QWidget *parent)
    : QWidget(parent), m_cycleTimer(new QTimer(this)), m_stepTimers(new QObject(this)),
      m_targets{shortArc, shortArc, topRotation, topRotation}
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_cycleTimer->setTimerType(Qt::PreciseTimer);
    m_cycleTimer->setInterval(milliseconds(animationTime));
    connect(m_cycleTimer, &QTimer::timeout, this, &Spinner::startCycle);

    const QEasingCurve curve = easeInOut();
    for (auto &animation : m_animations) {
        animation = new QVariantAnimation(this);
        animation->setDuration(milliseconds(rotationTime));
        animation->setEasingCurve(curve);
        connect(animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }
}

Spinner::~Spinner()
{
    // Runs while the child timers and animations still exist; the base class deletes them later.
    stopAnimating();
}

bool Spinner::isAnimating() const
{
    return m_cycleTimer->isActive();
}

SpinnerCircle Spinner::backArc() const
{
    return SpinnerCircle{spinnerStart, presented(backEnd), presented(backRotation), AppColor::standardGray()};
}

SpinnerCircle Spinner::frontArc() const
{
    return SpinnerCircle{spinnerStart, presented(frontEnd), presented(frontRotation), AppColor::standardOrange()};
}

QSize Spinner::sizeHint() const
{
    return QSize(side, side);
}

void Spinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A second show event must not start another cycle alongside the running one.
    if (m_cycleTimer->isActive())
        return;
    // The timer first fires after a whole interval, so the first cycle is started by hand.
    startCycle();
    m_cycleTimer->start();
}

void Spinner::hideEvent(QHideEvent *event)
{
    stopAnimating();
    QWidget::hideEvent(event);
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF frame((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    backArc().paint(painter, frame);
    frontArc().paint(painter, frame);
}

// With t = 0.75 the steps come at 750, 1475, 1500 and 1725 ms, while the next cycle begins at
// 1500. Cycles therefore overlap, which is why each step has a timer of its own.
void Spinner::startCycle()
{
    const double t = rotationTime;
    scheduleStep(t, [this] { animate(frontEnd, 1.0); });
    scheduleStep(2 * t - 0.025, [this] {
        // Adds a turn to the target, not to the drawn angle, so the rotation grows evenly: 270,
        // 630, 990.
        animate(frontRotation, m_targets[frontRotation] + fullRotation);
        animate(backEnd, 0.8);
    });
    scheduleStep(2 * t, [this] {
        animate(frontEnd, shortArc);
        animate(backEnd, shortArc);
    });
    scheduleStep(2 * t + 0.225, [this] { animate(backRotation, m_targets[backRotation] + fullRotation); });
}

void Spinner::scheduleStep(double atSeconds, std::function<void()> step)
{
    auto *timer = new QTimer(m_stepTimers);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [timer, step = std::move(step)] {
        // Deferred, because deleting the timer here would destroy the lambda that is still
        // running.
        timer->deleteLater();
        step();
    });
    timer->start(milliseconds(atSeconds));
}

// A step sets a new target; the drawn value eases there from wherever it is,
// so a step that overtakes a running one continues smoothly.
void Spinner::animate(Value value, double target)
{
    QVariantAnimation *animation = m_animations[value];
    // Read before stop() and before the new target is stored: once the animation stands still,
    // presented() returns the target and the arc would jump.
    const double from = presented(value);
    animation->stop();
    m_targets[value] = target;
    animation->setStartValue(from);
    animation->setEndValue(target);
    animation->start();
}

// Back to the resting arcs, so that the next showing starts a fresh cycle.
void Spinner::stopAnimating()
{
    m_cycleTimer->stop();
    // Drops the steps still waiting, so none of them fires into a hidden spinner.
    qDeleteAll(m_stepTimers->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly));
    for (QVariantAnimation *animation : m_animations)
        animation->stop();
    // Whole turns are taken off without changing the angle: 630 goes back to 270.
    m_targets = {shortArc, shortArc, std::fmod(m_targets[frontRotation], 360.0),
                 std::fmod(m_targets[backRotation], 360.0)};
}

double Spinner::presented(Value value) const
{
    const QVariantAnimation *animation = m_animations[value];
    return animation->state() == QAbstractAnimation::Running ? animation->currentValue().toDouble()
                                                             : m_targets[value];
}
