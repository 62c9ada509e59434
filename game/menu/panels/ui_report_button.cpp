/*
 * Reads the current link settings on each call and opens their help page.
 */
#include "game/menu/panels/ui_report_button.h"

#include "engine/system/application.h"
#include "game/ui/popups/link_settings.h"

namespace Charadix {

void UIReportButton::Report() { Engine::Application::OpenURL(LinkSettings::Current().helpPageUrl); }

}  // namespace Charadix
