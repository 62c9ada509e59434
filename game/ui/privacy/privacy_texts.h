#pragma once
// The texts of the privacy panels in each language the game offers: the
// sale-of-information switch and the two advertising choices.

#include <string>
#include <string_view>

namespace Charadix {

struct SellPanelTexts {
    std::string title;
    std::string message;
};

struct AdsPanelTexts {
    std::string title;
    std::string tailored;
    std::string affiliates;
};

class PrivacyTexts {
  public:
    PrivacyTexts() = delete;
    // In the language, else its first part, else English.
    static const SellPanelTexts& Sell(std::string_view language);
    static const AdsPanelTexts& Ads(std::string_view language);
};

}  // namespace Charadix
