#pragma once
// Easing wrappers: each runs on its own clock and drives its inner interval
// action with a curve f(t) of its own progress instead of t itself. The
// inner action's own Step is never called; the overshooting curves hand it
// progress values outside 0..1.

#include <cstdint>
#include <memory>

#include "framework/presentation/actions/composite_actions.h"

namespace Tavrix {

enum class EaseEnum : std::int32_t {
    Linear = 0,
    BackInOut = 1,
    BackOut = 2,
    BounceIn = 3,
    ElasticIn = 4,
    ElasticOut = 5,
    ElasticInOut = 6,
    ExponentialIn = 7,
    ExponentialOut = 8,
    Sine01Concave = 9,
    Sine01Convex = 10,
    Sine10Concave = 11,
    Sine10Convex = 12,
    SineInOut = 13,
    SineInOutSqrt = 14,
    SineIn = 15,
    SineOut = 16,
};

class ActionEase : public ActionInterval {
  public:
    const std::shared_ptr<ActionInterval>& innerAction() const noexcept { return innerAction_; }

    void Clean() override;
    void OnEnter(Engine::SceneObject* target) override;
    void OnExit() override;
    using ActionInterval::Init;
    virtual void Init(std::shared_ptr<ActionInterval> action);

    // The action wrapped in the easing named by the value: Linear gives the
    // action itself; ExponentialOut and any value outside the enumeration an
    // EaseExponentialOut with its defaults.
    static std::shared_ptr<ActionInterval> GetEase(std::shared_ptr<ActionInterval> action,
                                                   EaseEnum type);

  protected:
    explicit ActionEase(std::shared_ptr<ActionInterval> action);
    // Sets the own elapsed time, then drives the inner action with f(t).
    void Drive(float t, float eased);

  private:
    std::shared_ptr<ActionInterval> innerAction_;
};

namespace detail {
// A wrapper whose curve is Self::Curve(t) and nothing else.
template <class Self>
class CurveEase : public Pooled<Self, ActionEase> {
  public:
    explicit CurveEase(std::shared_ptr<ActionInterval> action)
        : Pooled<Self, ActionEase>(std::move(action)) {}
    static std::shared_ptr<Self> Get(std::shared_ptr<ActionInterval> action) {
        return BaseAction::TakeFromPool<Self>(std::move(action));
    }
    void Init(std::shared_ptr<ActionInterval> action) override {
        ActionEase::Init(std::move(action));
    }
    using ActionEase::Init;
    void Update(float t) override { this->Drive(t, Self::Curve(t)); }
};
}  // namespace detail

#define TAVRIX_CURVE_EASE(Name)                         \
    class Name final : public detail::CurveEase<Name> { \
      public:                                           \
        using CurveEase::CurveEase;                     \
        static float Curve(float t);                    \
    };

TAVRIX_CURVE_EASE(EaseBackInOut)
TAVRIX_CURVE_EASE(EaseBackOut)
// The back-in curve: it dips below 0 and does not bounce.
TAVRIX_CURVE_EASE(EaseBounceIn)
TAVRIX_CURVE_EASE(EaseElasticIn)
TAVRIX_CURVE_EASE(EaseElasticOut)
TAVRIX_CURVE_EASE(EaseElasticInOut)
TAVRIX_CURVE_EASE(EaseExponentialIn)
TAVRIX_CURVE_EASE(EaseSine01Concave)
TAVRIX_CURVE_EASE(EaseSine01Convex)
// The 10 forms run from the end state (f(0) = 1) back to the start.
TAVRIX_CURVE_EASE(EaseSine10Concave)
TAVRIX_CURVE_EASE(EaseSine10Convex)
TAVRIX_CURVE_EASE(EaseSineInOut)
TAVRIX_CURVE_EASE(EaseSineInOutSqrt)
TAVRIX_CURVE_EASE(EaseSineInOutPow)
// Quadratic curves, whatever the names say.
TAVRIX_CURVE_EASE(EaseSinIn)
TAVRIX_CURVE_EASE(EaseSinOut)

#undef TAVRIX_CURVE_EASE

// 1 − 2^(−10 t), blended straight to 1 from `threshold` on, optionally
// mixed with t when `scale_` is below 1.
class EaseExponentialOut final : public detail::Pooled<EaseExponentialOut, ActionEase> {
  public:
    static constexpr float kDefaultScale = 1.f;
    static constexpr float kDefaultThreshold = 0.7f;

    explicit EaseExponentialOut(std::shared_ptr<ActionInterval> action)
        : Pooled(std::move(action)) {}
    EaseExponentialOut(float threshold, std::shared_ptr<ActionInterval> action)
        : Pooled(std::move(action)), threshold_(threshold) {}
    EaseExponentialOut(std::shared_ptr<ActionInterval> action, float scale)
        : Pooled(std::move(action)), scale_(scale) {}

    static std::shared_ptr<EaseExponentialOut> Get(std::shared_ptr<ActionInterval> action) {
        return Take(std::move(action));
    }
    static std::shared_ptr<EaseExponentialOut> Get(float threshold,
                                                   std::shared_ptr<ActionInterval> action) {
        return Take(threshold, std::move(action));
    }
    static std::shared_ptr<EaseExponentialOut> Get(std::shared_ptr<ActionInterval> action,
                                                   float scale) {
        return Take(std::move(action), scale);
    }
    using ActionEase::Init;
    void Init(std::shared_ptr<ActionInterval> action) override {
        ActionEase::Init(std::move(action));
    }
    void Init(float threshold, std::shared_ptr<ActionInterval> action);
    void Init(std::shared_ptr<ActionInterval> action, float scale);

    float scale() const noexcept { return scale_; }
    float threshold() const noexcept { return threshold_; }
    static float Curve(float t, float scale, float threshold);

    void Clean() override;
    void Update(float t) override { Drive(t, Curve(t, scale_, threshold_)); }

  private:
    float scale_ = kDefaultScale;
    float threshold_ = kDefaultThreshold;
};

// An ease-in part, a linear part and an ease-out part, given as shares of
// the wrapper's time (normalised to sum 1).
class EaseCombined final : public detail::Pooled<EaseCombined, ActionEase> {
  public:
    // Without shares every part is empty and the wrapper runs linearly; a
    // pooled one keeps the empty shares its Clean left.
    explicit EaseCombined(std::shared_ptr<ActionInterval> action) : Pooled(std::move(action)) {}
    EaseCombined(std::shared_ptr<ActionInterval> action, float easeInPercent, float linearPercent,
                 float easeOutPercent);
    static std::shared_ptr<EaseCombined> Get(std::shared_ptr<ActionInterval> action) {
        return Take(std::move(action));
    }
    static std::shared_ptr<EaseCombined> Get(std::shared_ptr<ActionInterval> action,
                                             float easeInPercent, float linearPercent,
                                             float easeOutPercent) {
        return Take(std::move(action), easeInPercent, linearPercent, easeOutPercent);
    }
    using ActionEase::Init;
    void Init(std::shared_ptr<ActionInterval> action, float easeInPercent, float linearPercent,
              float easeOutPercent);
    // The shares alone; nothing else changes.
    void InternalInit(std::shared_ptr<ActionInterval> action, float easeInPercent,
                      float linearPercent, float easeOutPercent);

    float easeInPercent() const noexcept { return easeInPercent_; }
    float easeOutPercent() const noexcept { return easeOutPercent_; }
    float easeInPercentEnd() const noexcept { return easeInPercentEnd_; }
    float linearPercentEnd() const noexcept { return linearPercentEnd_; }
    float Curve(float t) const;

    void Clean() override;
    void Update(float t) override { Drive(t, Curve(t)); }

  private:
    float easeInPercent_ = 0.f;
    float easeOutPercent_ = 0.f;
    float easeInPercentEnd_ = 0.f;
    float linearPercentEnd_ = 0.f;
};

}  // namespace Tavrix
