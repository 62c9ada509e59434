#pragma once
// The component tweens that blend one value of one target between a start
// and an end setting, clamped to the ends: the target is looked up in Init
// (which runs at every start) and the caches read it back.

#include "engine/core/not_cloned.h"
#include "engine/scene/object.h"
#include "framework/presentation/tweens/tween_base.h"
#include "framework/presentation/tweens/tween_targets.h"

namespace Tavrix::detail {

// What a target's absence does.
enum class Absent {
    Skip,   // each step and cache passes it over
    Throws  // a null reference at the first step or cache that needs it
};

// Self keeps its settings as public fields and gives:
//   V& StartValue(), V& EndValue()   its two settings;
//   static T* Find(Self&)            the lookup Init makes;
//   Read(const T&) and Write(T&, V)  the value, static or not;
//   kAbsent                          what a missing target does;
//   kFindEachStep                    whether a step looks the target up again.
// It may hide Source() for a target the caches read and restore apart from
// the one the steps write (kFindForPreview then says whether the preview
// cache runs Init first).
template <class Self, class T, class V>
class ValueTween : public Tween<Self> {
  public:
    void Init() override {
        target_ = Self::Find(self());
        this->inited = true;
    }
    void UpdateValue(float percent) override {
        if constexpr (Self::kFindEachStep) Init();
        if (T* t = Present())
            self().Write(*t, ClampedLerp(self().StartValue(), self().EndValue(), percent));
    }
    void CacheCurrentAsStartValue() override {
        Init();
        if (T* t = self().Source()) self().StartValue() = self().Read(*t);
    }
    void CacheCurrentAsFinishValue() override {
        Init();
        if (T* t = self().Source()) self().EndValue() = self().Read(*t);
    }
    void CacheForPreview() override {
        if constexpr (Self::kFindForPreview) Init();
        if (T* t = self().Source()) cached = self().Read(*t);
    }
    void RestoreAfterPreview() override {
        if (T* t = self().Source()) self().Write(*t, cached);
    }

    static constexpr bool kFindForPreview = true;

  protected:
    ValueTween() = default;
    Self& self() { return static_cast<Self&>(*this); }
    // The target the steps write: null to skip, or the throw.
    T* Present() const {
        if constexpr (Self::kAbsent == Absent::Throws) return &Required(target_.value());
        return target_.get();
    }
    T* Source() const { return Present(); }

    Engine::NotCloned<Engine::Ref<T>> target_;
    V cached{};
};

}  // namespace Tavrix::detail
