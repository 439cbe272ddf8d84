#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

#include "kit/Tween.h"

namespace kit {

enum class ScrollPolicy : std::uint8_t { Auto, On, Off };

// The settings both axes of a scroller share.
struct ScrollPhysics {
    // Points per millisecond: slower throws end; the fraction kept per millisecond of a throw.
    static constexpr double MINIMUM_VELOCITY = 0.02;
    static constexpr double DECELERATION_RATE_NORMAL = 0.998;
    static constexpr double DECELERATION_RATE_FAST = 0.99;
    // A release this fast (points per millisecond) turns the page even when the drag was short.
    static constexpr double MINIMUM_PAGE_THROW_VELOCITY = 0.5;
    // Velocities count over this window before the release (seconds).
    static constexpr double VELOCITY_WINDOW = 0.1;

    bool hasElasticEdges = true;
    double elasticity = 0.33;          // how far the content follows a pull past an edge
    double throwElasticity = 0.05;     // the share of a throw's remaining distance past an edge
    double elasticSnapDuration = 0.5;  // seconds to spring back to an edge
    double decelerationRate = DECELERATION_RATE_NORMAL;
    double minimumDragDistance = 6;  // points a finger moves before a drag starts
    Tween::Transition throwEase = Tween::Transition::EaseOut;
    double pageThrowDuration = 0.5;
};

// One axis of a scroller: its position and bounds, the finger dragging along it, and its
// animated movement (a decaying throw or an eased run to a target). The scroller holds two;
// the physics of one can be driven without a stage.
struct ScrollAxis {
    // Sets the position the way its scroller does (events and all); advance() and the throws
    // read `position` back afterwards, since a listener may have moved it. False when a
    // listener ended the scroller, and this axis with it: the axis then touches nothing more.
    using MoveTo = std::function<bool(double)>;

    ScrollPolicy policy = ScrollPolicy::Auto;
    double position = 0;
    double min = 0;
    double max = 0;
    double view = 0;                                                 // the visible length
    double explicitPage = std::numeric_limits<double>::quiet_NaN();  // NaN: the view's length

    bool dragging = false;
    double touchStart = 0;
    double startPosition = 0;

    bool canScroll() const;
    bool isOutOfBounds() const { return position < min || position > max; }
    double clamped(double value) const;
    // Where a raw position lands: past an edge only as far as the elasticity lets it.
    double elasticPosition(double raw, const ScrollPhysics& physics) const;

    // The finger: where it went down (or where a drag took over), whether it went far enough
    // to drag, and the position a drag gives it.
    void beginTouch(double location);
    bool passesDragDistance(double location, const ScrollPhysics& physics) const;
    double dragPosition(double location, const ScrollPhysics& physics) const;
    // The finger's path, for the velocity at release (points per millisecond).
    void clearSamples();
    void addSample(double time, double location);
    double releaseVelocity() const;

    // Pages.
    double page() const;
    int pageCount() const;
    int pageIndex() const;
    double pagePosition(int index) const;

    // Motion. A velocity is in points per millisecond in the direction of the position.
    bool isMoving() const { return mMotion.kind != Motion::Kind::None; }
    void stop() { mMotion = {}; }
    void throwWith(double velocity);
    void throwToPage(double velocity, const ScrollPhysics& physics);
    void easeTo(double target, double duration, bool bounceAfter = false);
    // New bounds under a running eased scroll (new, shorter data while a page turns): an ease
    // heading for a place inside the old end that lies past the new one ends at the new end,
    // where something shows.
    void keepEaseInBounds(double previousMax);
    // Back inside the bounds, eased, when pulled or thrown past an edge.
    void settle(const ScrollPhysics& physics);
    // Moves on by `seconds`; true when no motion is left.
    bool advance(double seconds, const ScrollPhysics& physics, const MoveTo& moveTo);

private:
    struct Motion {
        enum class Kind : std::uint8_t { None, Decay, Ease };
        Kind kind = Kind::None;
        double start = 0;
        double target = 0;
        double velocity = 0;  // points per millisecond, for Decay
        double elapsed = 0;   // seconds
        double duration = 0;  // seconds
        bool bounceAfter = false;
    };
    struct Sample {
        double time = 0;
        double location = 0;
    };

    bool advanceEase(const ScrollPhysics& physics, const MoveTo& moveTo);
    bool advanceDecay(const ScrollPhysics& physics, const MoveTo& moveTo);

    Motion mMotion;
    std::array<Sample, 16> mSamples{};
    std::size_t mSampleCount = 0;
    std::size_t mSampleNext = 0;
};

}  // namespace kit
