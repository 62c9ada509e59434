#pragma once
// The process's telemetry services together.

#include <string>

namespace Engine::Telemetry {

// Recording services for all five kinds whose journals are also written to
// the folder: "crash-reports.jsonl", "analytics.jsonl", "attribution.jsonl",
// "audience.jsonl" and "engagement.jsonl", one JSON object per line.
void RecordInFolder(const std::string& folder);

// Fresh in-memory recording services for all five kinds.
void ResetForTests();

}  // namespace Engine::Telemetry
