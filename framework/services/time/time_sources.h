#pragma once
// Time sources behind one small interface, and the server-time interfaces
// that TimeUtils accepts (no implementation of those lives here).

#include "engine/core/delegate.h"
#include "engine/system/datetime.h"

namespace Tavrix {

class ITimeSource {
  public:
    virtual ~ITimeSource() = default;
    virtual Engine::DateTime GetTime() = 0;
};

// A time that only changes when told to.
class FakeTimeSource final : public ITimeSource {
  public:
    FakeTimeSource() = default;  // the minimum date
    explicit FakeTimeSource(Engine::DateTime time) : _time(time) {}
    Engine::DateTime GetTime() override { return _time; }
    void SetTime(Engine::DateTime time) { _time = time; }

  private:
    Engine::DateTime _time;
};

// The device's time captured once per frame, handed out as local time.
// Before the first frame it has captured nothing and gives the minimum date.
class FrameTimeSource final : public ITimeSource {
  public:
    static FrameTimeSource& Instance();
    // Captures the device's UTC time when the frame counter moved on.
    void Update();
    Engine::DateTime GetTime() override;

  private:
    Engine::DateTime _time;
    int _lastUpdateFrame = 0;
};

// The device's UTC clock, read at every call.
class SystemTimeSource final : public ITimeSource {
  public:
    static SystemTimeSource& Instance();
    Engine::DateTime GetTime() override { return Engine::DateTime::UtcNow(); }
};

class IServerTimeProvider {
  public:
    using ServerTimeHandler = Engine::Delegate<void(Engine::DateTime)>;

    virtual ~IServerTimeProvider() = default;
    virtual void RegisterForLastKnownServerTimeChange(ServerTimeHandler handler) = 0;
    virtual void UnregisterForLastKnownServerTimeChange(const ServerTimeHandler& handler) = 0;
    virtual Engine::TimeSpan ServerTimeOffset() const = 0;
    virtual Engine::DateTime LastKnownServerTime() const = 0;
    virtual bool IsLastKnownServerTimeConfident() const = 0;
    virtual Engine::TimeSpan ErrorOffset() const = 0;
    virtual Engine::DateTime TimeLocalToServer(Engine::DateTime local) const = 0;
    virtual Engine::DateTime TimeServerToLocal(Engine::DateTime server) const = 0;
};

class IServerTimeManager : public IServerTimeProvider {
  public:
    virtual void CheckServerTime() = 0;
    virtual void UpdateServerTimeOffset(Engine::DateTime currentServerTime, double error) = 0;
};

}  // namespace Tavrix
