#pragma once

#include "SpinnerCircle.h"

#include <QWidget>

#include <array>
#include <functional>

class QTimer;
class QVariantAnimation;

// The progress spinner shown while a query runs: an orange arc chasing a
// gray one in a 20 by 20 frame. While the spinner is shown, one cycle starts
// at once and then one every animationTime seconds; each cycle moves the arcs
// in four eased steps of rotationTime seconds (at t, 2t - 0.025, 2t and
// 2t + 0.225). Hiding or destroying the spinner stops every timer and
// animation, and showing it again starts a single cycle timer. GUI thread.
class Spinner : public QWidget
{
    Q_OBJECT

public:
    static constexpr double rotationTime = 0.75;  // seconds
    static constexpr double animationTime = 1.5;  // seconds
    static constexpr double fullRotation = 360.0; // degrees
    static constexpr int side = 20;

    explicit Spinner(QWidget *parent = nullptr);
    ~Spinner() override;

    // Whether the cycle timer runs (the spinner is shown).
    [[nodiscard]] bool isAnimating() const;
    // The arcs as they are drawn now.
    [[nodiscard]] SpinnerCircle backArc() const;
    [[nodiscard]] SpinnerCircle frontArc() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum Value { frontEnd, backEnd, frontRotation, backRotation, valueCount };

    void startCycle();
    void scheduleStep(double atSeconds, std::function<void()> step);
    void animate(Value value, double target);
    void stopAnimating();
    [[nodiscard]] double presented(Value value) const;

    QTimer *m_cycleTimer;
    QObject *m_stepTimers; // owns the one-shot timers of running cycles
    std::array<double, valueCount> m_targets{};
    std::array<QVariantAnimation *, valueCount> m_animations{};
};
