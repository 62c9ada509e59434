/*
 * Reshapes the progress of an interval action: a wrapper takes over the inner action's duration,
 * receives linear progress t in Update, runs it through its Curve and passes both values to Drive.
 * Drive keeps the wrapper itself on t and hands the curved value to the inner action, which is
 * entered and left together with the wrapper. GetEase picks a wrapper from an enum value. Wrappers
 * come from a pool, so Clean has to put their parameters back to the defaults before an object is
 * used again.
 */
#include "framework/presentation/actions/ease_actions.h"

#include <algorithm>
#include <cmath>

#include "framework/foundation/maths/math_utils.h"
#include "framework/foundation/maths/math_utils_easing.h"

namespace Tavrix {

namespace {
constexpr float kPi = 3.1415927f;
}  // namespace

// ---------------------------------------------------------------- ActionEase

ActionEase::ActionEase(std::shared_ptr<ActionInterval> action)
    : ActionInterval(action ? action->duration() : 0.f), innerAction_(std::move(action)) {}

void ActionEase::Init(std::shared_ptr<ActionInterval> action) {
    // The duration is read first because the move below empties the local pointer.
    ActionInterval::Init(detail::Required(action).duration());
    innerAction_ = std::move(action);
}

// Gives the inner action back before dropping the reference to it. The reset also means that a
// second Clean finds null and cannot give the same action back twice.
void ActionEase::Clean() {
    ActionInterval::Clean();
    if (innerAction_) innerAction_->GiveBack();
    innerAction_.reset();
}

void ActionEase::OnEnter(Engine::SceneObject* target) {
    ActionInterval::OnEnter(target);
    detail::Required(innerAction_).OnEnter(target);
}

// Leaving tolerates a wrapper without an inner action, while OnEnter and Drive require one.
void ActionEase::OnExit() {
    ActionInterval::OnExit();
    if (innerAction_) innerAction_->OnExit();
}

// The base must get the raw t: an eased value can run backwards or leave 0..1, which would distort
// the wrapper's own elapsed time.
void ActionEase::Drive(float t, float eased) {
    ActionInterval::Update(t);
    detail::Required(innerAction_).Update(eased);
}

std::shared_ptr<ActionInterval> ActionEase::GetEase(std::shared_ptr<ActionInterval> action,
                                                    EaseEnum type) {
    // EaseSineInOutPow and EaseCombined have no enum value and are obtained through their own Get.
    switch (type) {
        case EaseEnum::Linear:
            return action;
        case EaseEnum::BackInOut:
            return EaseBackInOut::Get(std::move(action));
        case EaseEnum::BackOut:
            return EaseBackOut::Get(std::move(action));
        case EaseEnum::BounceIn:
            return EaseBounceIn::Get(std::move(action));
        case EaseEnum::ElasticIn:
            return EaseElasticIn::Get(std::move(action));
        case EaseEnum::ElasticOut:
            return EaseElasticOut::Get(std::move(action));
        case EaseEnum::ElasticInOut:
            return EaseElasticInOut::Get(std::move(action));
        case EaseEnum::ExponentialIn:
            return EaseExponentialIn::Get(std::move(action));
        case EaseEnum::Sine01Concave:
            return EaseSine01Concave::Get(std::move(action));
        case EaseEnum::Sine01Convex:
            return EaseSine01Convex::Get(std::move(action));
        case EaseEnum::Sine10Concave:
            return EaseSine10Concave::Get(std::move(action));
        case EaseEnum::Sine10Convex:
            return EaseSine10Convex::Get(std::move(action));
        case EaseEnum::SineInOut:
            return EaseSineInOut::Get(std::move(action));
        case EaseEnum::SineInOutSqrt:
            return EaseSineInOutSqrt::Get(std::move(action));
        case EaseEnum::SineIn:
            return EaseSinIn::Get(std::move(action));
        case EaseEnum::SineOut:
            return EaseSinOut::Get(std::move(action));
        case EaseEnum::ExponentialOut:
        default:
            return EaseExponentialOut::Get(std::move(action));
    }
}

// -------------------------------------------------------------------- curves

float EaseBackInOut::Curve(float t) {
    return MathUtils::EaseBackInOut(t);
}
float EaseBackOut::Curve(float t) {
    return MathUtils::EaseBackOut(t);
}
float EaseBounceIn::Curve(float t) {
    return MathUtils::EaseBackIn(t);
}
float EaseElasticIn::Curve(float t) {
    return MathUtils::EaseElasticIn(t);
}
float EaseElasticOut::Curve(float t) {
    return MathUtils::EaseElasticOut(t);
}
float EaseElasticInOut::Curve(float t) {
    return MathUtils::EaseElasticInOut(t);
}

float EaseExponentialIn::Curve(float t) {
    // A straight line up to 2^-9 near the start, where the exponential
    // would hardly move.
    if (t <= 0.1f) return t * 0.001953125f / 0.1f;
    // Meets the line at t = 0.1, where both give 2^-9, and reaches 2^0 = 1 at t = 1. Without the
    // line the start would be 2^-10 instead of 0.
    return std::pow(2.f, 10.f * (t - 1.f));
}

// Equals 1 - cos(t * pi / 2), a slow start and a fast end: 0 at t = 0, about 0.293 at 0.5, 1 at t
// = 1.
float EaseSine01Concave::Curve(float t) {
    return std::sin((0.5f * t + 1.5f) * kPi) + 1.f;
}
// The quarter wave with a fast start and a slow end: t = 0.5 already gives about 0.707.
float EaseSine01Convex::Curve(float t) {
    return std::sin(0.5f * t * kPi);
}
// Falls from 1 to 0, fastest at the start: t = 0.5 gives about 0.293.
float EaseSine10Concave::Curve(float t) {
    return std::sin((0.5f * t + 1.f) * kPi) + 1.f;
}
// Equals cos(t * pi / 2): falls from 1 to 0, slowly at first, with about 0.707 at t = 0.5.
float EaseSine10Convex::Curve(float t) {
    return std::sin((0.5f * t + 0.5f) * kPi);
}
// The sine runs from -1 to 1 over t = 0..1, and the half scale and offset map that to 0..1. At t =
// 0.25 the result is about 0.146.
float EaseSineInOut::Curve(float t) {
    return 0.5f * std::sin((t + 1.5f) * kPi) + 0.5f;
}

float EaseSineInOutSqrt::Curve(float t) {
    const float a = std::sin((t + 1.5f) * kPi);
    // The split by sign keeps the argument of sqrt non-negative. Each half adds a root of the same
    // sign, so the sum spans -2..2 and the factor 0.25 brings it to 0..1.
    if (a >= 0.f) return (a + std::sqrt(a)) * 0.25f + 0.5f;
    return (a - std::sqrt(-a)) * 0.25f + 0.5f;
}

float EaseSineInOutPow::Curve(float t) {
    const float s = 0.5f * std::sin((t + 1.5f) * kPi) + 0.5f;
    return s * s * s * s * s;
}

float EaseSinIn::Curve(float t) {
    return MathUtils::EaseIn(t);
}
float EaseSinOut::Curve(float t) {
    return MathUtils::EaseOut(t);
}

// -------------------------------------------------------- EaseExponentialOut

void EaseExponentialOut::Init(float threshold, std::shared_ptr<ActionInterval> action) {
    ActionEase::Init(std::move(action));
    threshold_ = threshold;
}

// Sets the scale alone, as the overload above sets the threshold alone; the other parameter keeps
// its value, which after Clean is the default.
void EaseExponentialOut::Init(std::shared_ptr<ActionInterval> action, float scale) {
    ActionEase::Init(std::move(action));
    scale_ = scale;
}

float EaseExponentialOut::Curve(float t, float scale, float threshold) {
    float e = 1.f - std::pow(2.f, -10.f * t);
    // 2^-10 short of 1 at the end: close the gap with a straight blend.
    if (t >= threshold) e += (1.f - e) * (t - threshold) / (1.f - threshold);
    // Mixes in t itself. With scale 0.5 and t = 0.5, e = 0.96875 becomes 0.484375 + 0.25 =
    // 0.734375. A scale of 1 or more leaves e unchanged.
    if (scale < 1.f) return e * scale + (1.f - scale) * t;
    return e;
}

void EaseExponentialOut::Clean() {
    ActionEase::Clean();
    scale_ = kDefaultScale;
    threshold_ = kDefaultThreshold;
}

// -------------------------------------------------------------- EaseCombined

EaseCombined::EaseCombined(std::shared_ptr<ActionInterval> action, float easeInPercent,
                           float linearPercent, float easeOutPercent)
    : Pooled(action) {
    InternalInit(std::move(action), easeInPercent, linearPercent, easeOutPercent);
}

void EaseCombined::Init(std::shared_ptr<ActionInterval> action, float easeInPercent,
                        float linearPercent, float easeOutPercent) {
    // Passes a copy, since the pointer is used once more below; InternalInit ignores that
    // argument.
    ActionEase::Init(action);
    InternalInit(std::move(action), easeInPercent, linearPercent, easeOutPercent);
}

void EaseCombined::InternalInit(std::shared_ptr<ActionInterval> /*action*/, float easeIn,
                                float linear, float easeOut) {
    if (easeIn < MathUtils::Epsilon) easeIn = 0.f;
    if (linear < MathUtils::Epsilon) linear = 0.f;
    easeOut = std::max(easeOut, 0.f);
    const float sum = easeIn + linear + easeOut;
    // Shares need not add up to 1: 1, 2, 1 become 0.25, 0.5, 0.25, with part ends at 0.25 and
    // 0.75. When all are zero the division is skipped and Curve returns t.
    if (sum > MathUtils::Epsilon) {
        easeIn /= sum;
        linear /= sum;
        easeOut /= sum;
    }
    easeInPercent_ = easeIn;
    easeOutPercent_ = easeOut;
    easeInPercentEnd_ = easeIn;
    linearPercentEnd_ = easeIn + linear;
}

float EaseCombined::Curve(float t) const {
    // Each eased part is stretched to 0..1 for its curve and scaled back to its share, so the
    // parts join. With shares 0.25, 0.5, 0.25, t = 0.125 evaluates EaseIn(0.5) * 0.25 and t =
    // 0.875 evaluates 0.75 + EaseOut(0.5) * 0.25. The tests for a positive share prevent a
    // division by zero.
    if (t < easeInPercentEnd_ && easeInPercent_ > 0.f)
        return MathUtils::EaseIn(t / easeInPercent_) * easeInPercent_;
    if (t > linearPercentEnd_ && easeOutPercent_ > 0.f)
        return linearPercentEnd_ +
               MathUtils::EaseOut((t - linearPercentEnd_) / easeOutPercent_) * easeOutPercent_;
    return t;
}

void EaseCombined::Clean() {
    ActionEase::Clean();
    easeInPercent_ = easeOutPercent_ = easeInPercentEnd_ = linearPercentEnd_ = 0.f;
}

}  // namespace Tavrix
