#pragma once
// The offline implementation as what every desktop runs. Whoever starts the
// game (and every test of the platform layer) installs it once; until then a
// desktop has no implementation to make.

namespace Vantor::OfflineSdk {

// The desktops make the offline implementation, signed in as the current
// development profile's start profile.
void Install();

}  // namespace Vantor::OfflineSdk
