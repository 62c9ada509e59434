#pragma once
// The sprite-widget and atlas interfaces. The presentation framework
// implements them with its widgets; they are declared here, below it, so
// that the scene-object helpers can look for a sprite component without
// depending on the presentation layer.

#include <string>

#include "engine/math/vector.h"

namespace Tavrix {

// A widget of the UI layer: its opacity, and a way to have it laid out and
// drawn again after a change the widget cannot see (a moved or scaled
// transform).
class IWidget {
  public:
    virtual ~IWidget() = default;

    virtual float alpha() const = 0;
    virtual void setAlpha(float alpha) = 0;
    virtual void MarkAsChanged() = 0;
};

class IColorWidget : public IWidget {
  public:
    virtual Engine::Color color() const = 0;
    virtual void setColor(Engine::Color color) = 0;
};

class IAtlas {
  public:
    virtual ~IAtlas() = default;
};

class ISprite : public IWidget {
  public:
    virtual int width() const = 0;
    virtual void setWidth(int width) = 0;
    virtual int height() const = 0;
    virtual void setHeight(int height) = 0;
    virtual std::string spriteName() const = 0;
    virtual void setSpriteName(std::string name) = 0;
    virtual IAtlas* iatlas() const = 0;
    virtual void setIatlas(IAtlas* atlas) = 0;
    virtual bool AutoResizeBoxCollider() const = 0;
    virtual void setAutoResizeBoxCollider(bool on) = 0;
};

}  // namespace Tavrix
