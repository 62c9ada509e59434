#pragma once
// The attribution service (which install and which campaign an event
// belongs to) and the audience-measurement service. Nothing leaves the
// machine: the process's services record what they are told in a journal.
// The attribution service starts when a scene object carrying an
// AttributionStarter wakes, as its templates are instantiated.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/telemetry/telemetry_record.h"

namespace Engine::Telemetry {

enum class AttributionEnvironment { Sandbox, Production };

class IAttributionService {
  public:
    virtual ~IAttributionService() = default;
    virtual void Start(AttributionEnvironment environment) = 0;
    virtual bool isStarted() const = 0;
    // An event by its token, as the attribution dashboard names it. A
    // disabled service drops it.
    virtual void TrackEvent(const std::string& eventToken) = 0;
    // Whether the service may track at all (the player's choice); on until set.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
};

// Safe from any thread.
class RecordingAttributionService final : public IAttributionService {
  public:
    explicit RecordingAttributionService(std::string jsonLinesPath = {});
    void Start(AttributionEnvironment environment) override;
    bool isStarted() const override;
    void TrackEvent(const std::string& eventToken) override;
    void SetEnabled(bool enabled) override;
    bool isEnabled() const override;

    int starts() const;
    AttributionEnvironment environment() const;
    std::vector<std::string> TrackedEvents() const;
    std::vector<std::string> Records() const { return journal_.Records(); }

  private:
    mutable std::mutex mutex_;
    int starts_ = 0;
    AttributionEnvironment environment_ = AttributionEnvironment::Sandbox;
    std::vector<std::string> tracked_;
    bool enabled_ = true;
    Journal journal_;
};

class Attribution {
  public:
    Attribution() = delete;
    // The process's service: a recording one in memory unless one was set.
    static IAttributionService& Service();
    static void SetService(std::shared_ptr<IAttributionService> service);
};

// Starts the process's attribution service, in its environment, when it
// wakes.
class AttributionStarter : public Behaviour {
  public:
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;

  protected:
    void Awake() override;
};

class IAudienceMeasurementService {
  public:
    virtual ~IAudienceMeasurementService() = default;
    virtual void Start() = 0;
    virtual bool isStarted() const = 0;
};

class RecordingAudienceMeasurementService final : public IAudienceMeasurementService {
  public:
    explicit RecordingAudienceMeasurementService(std::string jsonLinesPath = {});
    void Start() override;
    bool isStarted() const override;
    std::vector<std::string> Records() const { return journal_.Records(); }

  private:
    mutable std::mutex mutex_;
    bool started_ = false;
    Journal journal_;
};

class AudienceMeasurement {
  public:
    AudienceMeasurement() = delete;
    static IAudienceMeasurementService& Service();
    static void SetService(std::shared_ptr<IAudienceMeasurementService> service);
};

}  // namespace Engine::Telemetry
