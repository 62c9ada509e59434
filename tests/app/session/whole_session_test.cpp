// A whole evening of the game in its window, played the way a party plays
// it: keys, the mouse and typed text go in through SDL's event queue, and
// only what the screen shows comes back (tests/app/session/session_player.h).
// Each start is a process of its own, as a player's starts are; between
// them the test reads the data folder the first one left.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/content/embedded_content.h"
#include "app/game_run.h"
#include "app/game_window.h"
#include "app/identity.h"
#include "app/registration.h"
#include "engine/media/image_io.h"
#include "engine/sdl/input_injection.h"
#include "framework/services/registry/version_info.h"
#include "framework/services/storage/app_settings.h"
#include "game/content/settings/content_settings.h"
#include "tests/app/session/session_player.h"

namespace {

namespace fs = std::filesystem;
using Engine::KeyCode;
using SessionTest::Seen;
using SessionTest::SessionPlayer;
using SessionTest::StartReport;
using SessionTest::AwaitStartReport;
using SessionTest::WriteStartReport;
using SessionTest::Joined;

// Short rounds: the round's length is the game's own setting.
constexpr int kRoundSeconds = 12;

// What one start of the game reported back to the test.
// Runs the game once, in a process of its own, with the steps `script`
// adds; the child's verdict comes back through a file.
StartReport PlayOneStart(const std::string& name, const std::function<void(SessionPlayer&)>& script) {
    const std::string pictures = std::string(CHARADIX_SESSION_PICTURES) + "/" + name;
    const std::string reportPath = pictures + ".report";
    fs::create_directories(pictures);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        Charadix::RegisterApplication();
        Charadix::SetProductIdentity();
        const auto identity = Charadix::ProductIdentity();
        Tavrix::VersionInfo::RegisterVersionInfoAsset(identity.version, "", identity.bundleIdentifier);
        SessionPlayer player(pictures);
        script(player);
        Charadix::SampleContent::EmbeddedContentServer server;
        Charadix::App::GameRunOptions run;
        run.window = true;
        run.offscreenWindow = true;
        run.fakeCamera = true;
        run.roundSeconds = kRoundSeconds;
        run.startContent = [&server](std::string& problem) {
            auto settings = Charadix::ContentSettings::FromSettings(Tavrix::AppSettings::Load());
            std::string reason;
            if (!server.Start(CHARADIX_BUILT_CONTENT, 0, &reason)) {
                problem = "the content can't be served: " + reason;
                return std::string("content: none");
            }
            Charadix::ContentSettings::SetCurrent(
                Charadix::SampleContent::PointedAt(settings, server.baseUrl()));
            return "content: " + server.baseUrl();
        };
        run.stopContent = [&server] { server.Stop(); };
        run.afterWindowFrame = [&player](Charadix::App::GameWindow& window) { player.Frame(window); };
        const int rc = Charadix::App::RunGame(run);
        WriteStartReport(reportPath, rc, player, false);
        std::fflush(nullptr);
        _exit(0);
    }
    return AwaitStartReport(child, reportPath);
}

// What the party saw of one round.
struct Round {
    std::string deck;  // its title, as the deck box shows it
    std::vector<std::pair<std::string, bool>> verdicts;  // the card's word, tipped down
    int correct() const {
        int n = 0;
        for (const auto& v : verdicts) n += v.second ? 1 : 0;
        return n;
    }
};

// Where the glyphs of a shown text are across the screen: the middle of
// the columns of its rect whose pixels have the text's colour (a header's
// rect spans the whole section, whichever side it is written from).
float GlyphsCentre(SessionPlayer& p, const Seen& text) {
    const Engine::PixelImage image = p.pixels();
    const float ratio = float(image.width) / float(Charadix::App::GameWindow::kWidth);
    const int r = int(text.color.r * 255), g = int(text.color.g * 255), b = int(text.color.b * 255);
    int left = image.width, right = -1;
    for (int y = int(text.rect.y * ratio); y < int((text.rect.y + text.rect.height) * ratio); ++y)
        for (int x = int(text.rect.x * ratio); x < int((text.rect.x + text.rect.width) * ratio); ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const Engine::Color32 c = image.at(x, y);
            if (std::abs(c.r - r) + std::abs(c.g - g) + std::abs(c.b - b) > 40) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    return right < 0 ? -1 : (left + right) / 2.0f / ratio;
}

// Plays the round that the deck's play button started: a card tipped
// down, the next up, and so on, while there is time to tip it, until the
// results show; then checks them against what was tipped.
void PlayRound(SessionPlayer& p, const std::shared_ptr<Round>& round) {
    p.WaitForText("Get ready!", 30);
    struct Hands {
        std::string acted;
        bool holding = false;
        Engine::KeyCode key = Engine::KeyCode::None;
        std::chrono::steady_clock::time_point since, seenAt;
    };
    auto hands = std::make_shared<Hands>();
    p.Then("tip each card, down then up, until the results",
           [round, hands](SessionPlayer& p) {
               auto injector = p.window().injector();
               const auto now = std::chrono::steady_clock::now();
               if (hands->holding) {
                   if (now - hands->since < std::chrono::milliseconds(1000)) return false;
                   injector.KeyUp(hands->key);
                   hands->holding = false;
                   return false;
               }
               if (p.Find("Back to the menu")) return true;
               const std::string word = CardWord(p.seen());
               // A tip needs the clock's time to count; the last second is left alone.
               if (word.empty() || word == hands->acted || SecondsLeft(p.seen()) < 4) {
                   hands->seenAt = {};
                   return false;
               }
               // A player reads the card before tipping it.
               if (hands->seenAt == std::chrono::steady_clock::time_point{}) hands->seenAt = now;
               if (now - hands->seenAt < std::chrono::milliseconds(800)) return false;
               hands->seenAt = {};
               const bool down = round->verdicts.size() % 2 == 0;
               hands->acted = word;
               hands->key = down ? Engine::KeyCode::DownArrow : Engine::KeyCode::UpArrow;
               hands->holding = true;
               hands->since = now;
               injector.KeyDown(hands->key);
               round->verdicts.emplace_back(word, down);
               return false;
           },
           kRoundSeconds + 30);
    // The results' rows come in one after the other, the score counting up
    // with them: they are read once no row has come for a while.
    auto rows = std::make_shared<std::pair<std::size_t, int>>(0, 0);
    p.Then("the results settle", [rows](SessionPlayer& p) {
        if (p.seen().size() != rows->first) *rows = {p.seen().size(), 0};
        return ++rows->second > 90;
    }, 30);
    p.Picture("results-" + round->deck);
    p.Check("the results list the cards as they were tipped", [round](SessionPlayer& p, std::string& why) {
        // Down, up, down: both verdicts, and a guess after a pass.
        if (round->verdicts.size() < 3) {
            why = std::to_string(round->verdicts.size()) + " cards were seen in the round";
            return false;
        }
        float brightestPassed = -1, dimmestCorrect = 2;
        for (const auto& [word, correct] : round->verdicts) {
            const Seen* shown = p.Find(word);
            if (!shown) {
                why = "\"" + word + "\" is not among the results";
                return false;
            }
            const float light = shown->color.a * (shown->color.r + shown->color.g + shown->color.b) / 3;
            if (correct) dimmestCorrect = std::min(dimmestCorrect, light);
            else brightestPassed = std::max(brightestPassed, light);
        }
        if (brightestPassed >= dimmestCorrect) {
            why = "a passed card stands out as much as a guessed one";
            return false;
        }
        bool titled = false;
        for (const Seen& s : p.seen())
            titled |= s.text == round->deck && s.rect.x < 340 && s.rect.y < 200;
        if (!titled) {
            why = "the results are not those of " + round->deck;
            return false;
        }
        if (!p.Find(std::to_string(round->correct())) || !p.Find("Correct")) {
            why = "the score does not read " + std::to_string(round->correct()) + " correct";
            return false;
        }
        return true;
    });
}

// The replay of the round plays on the results: the picture above the
// save button changes from frame to frame.
void WatchReplay(SessionPlayer& p) {
    p.WaitForText("Save video", 30);
    struct Watch {
        Engine::Rect rect;
        Engine::PixelImage first;
        std::chrono::steady_clock::time_point at;
    };
    auto watch = std::make_shared<Watch>();
    p.Then("the replay plays", [watch](SessionPlayer& p) {
        const Seen* save = p.Find("Save video");
        if (!save) return false;
        if (watch->first.empty()) {
            float best = 0;
            for (const Engine::Rect& r : SessionTest::ShownPictures()) {
                const bool above = r.y + r.height <= save->rect.y + 4 && save->rect.y - (r.y + r.height) < 150;
                const bool over = r.x < save->centreX() && r.x + r.width > save->centreX();
                if (above && over && r.width * r.height > best) {
                    best = r.width * r.height;
                    watch->rect = r;
                }
            }
            if (best < 100 * 60) return false;
            watch->first = p.pixels();
            watch->at = std::chrono::steady_clock::now();
            return false;
        }
        if (std::chrono::steady_clock::now() - watch->at < std::chrono::milliseconds(700)) return false;
        const Engine::PixelImage now = p.pixels();
        if (now.width != watch->first.width || now.height != watch->first.height) return false;
        const float ratio = float(now.width) / float(Charadix::App::GameWindow::kWidth);
        int changed = 0, total = 0;
        for (int y = int(watch->rect.y * ratio); y < int((watch->rect.y + watch->rect.height) * ratio); ++y)
            for (int x = int(watch->rect.x * ratio); x < int((watch->rect.x + watch->rect.width) * ratio); ++x) {
                if (x < 0 || y < 0 || x >= now.width || y >= now.height) continue;
                ++total;
                const Engine::Color32 a = now.at(x, y), b = watch->first.at(x, y);
                if (std::abs(int(a.r) - int(b.r)) + std::abs(int(a.g) - int(b.g)) + std::abs(int(a.b) - int(b.b)) > 30)
                    ++changed;
            }
        if (total > 0 && changed * 200 > total) return true;
        watch->first = now;
        watch->at = std::chrono::steady_clock::now();
        return false;
    }, 15);
}

// Opens a deck of the menu by a click on its box and plays it.
void PlayDeck(SessionPlayer& p, const std::string& title, const std::shared_ptr<Round>& round) {
    round->deck = title;
    p.Click(title);
    // The box zooms and flips to its details; Enter is its play button's key.
    p.Wait(2);
    p.Picture("details-" + title);
    p.Check("the details tell the round's length", [](SessionPlayer& p, std::string& why) {
        const std::string length = std::to_string(kRoundSeconds) + " s";
        why = "the details do not show \"" + length + "\"";
        return p.Find(length) != nullptr;
    });
    p.Tap(Engine::KeyCode::Return);
    PlayRound(p, round);
    WatchReplay(p);
    // The replay into the videos folder, as the results' hint says.
    p.Tap(Engine::KeyCode::S);
    p.WaitForText("Saved to your Videos folder", 30);
    p.Tap(Engine::KeyCode::Escape);
    p.WaitWhileText("Back to the menu", 20);
    p.Wait(3);
}

// Taps a key every second until the text shows wholly inside the screen's band.
void KeyUntilShown(SessionPlayer& p, Engine::KeyCode key, const std::string& text, float top = 80,
                   float bottom = 640) {
    p.Then("keys until \"" + text + "\" shows", [key, text, top, bottom](SessionPlayer& p) {
        const Seen* s = p.Find(text);
        if (s && s->rect.y >= top && s->rect.y + s->rect.height <= bottom) return true;
        auto hands = p.window().injector();
        const int phase = p.stepFrames() % 40;
        if (phase == 0) hands.KeyDown(key);
        if (phase == 2) hands.KeyUp(key);
        return false;
    }, 40);
}

// Picks a language on the menu's language card.
void ChooseLanguage(SessionPlayer& p, const std::string& card, const std::string& language,
                    const std::string& cardAfter) {
    KeyUntilShown(p, Engine::KeyCode::PageDown, card);
    p.Wait(1);
    p.Click(card);
    p.WaitForText(language, 10);
    p.Wait(1);
    p.Picture("language-card");
    p.Click(language);
    p.WaitForText(cardAfter, 10);
    p.Wait(1);
    // The card closes with the back key, as its hint says.
    p.Tap(Engine::KeyCode::Escape);
    p.Wait(1.5);
}

class WholeSession : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/charadix-session-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home_ = pattern;
        // The game's data folder is $XDG_DATA_HOME/charadix, made for this user alone.
        setenv("XDG_DATA_HOME", home_.c_str(), 1);
        setenv("HOME", home_.c_str(), 1);
        data_ = home_ + "/charadix";
        fs::create_directories(data_);
        chmod(data_.c_str(), 0700);
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(home_, ec);
    }

    std::string home_, data_;
};

// The Arabic menu is laid out from the right: its section headers are
// written from the right edge.
void CheckRightToLeft(SessionPlayer& p) {
    p.Check("the Arabic menu reads right to left", [](SessionPlayer& p, std::string& why) {
        const Seen* header = p.Find("مختارات");
        const float x = header ? GlyphsCentre(p, *header) : -1;
        why = "the section's header is not written from the right (" + std::to_string(x) + ")";
        return header && x > Charadix::App::GameWindow::kWidth * 2 / 3.0f;
    });
    p.Check("the Arabic menu shows no English header or key hint", [](SessionPlayer& p, std::string& why) {
        for (const char* english : {"Featured", "Recently played", "Animals and nature", "Sections", "Decks", "Show all"})
            if (p.Find(english)) {
                why = std::string("\"") + english + "\" is still shown";
                return false;
            }
        return true;
    });
}

// Videos the game saved for the player, anywhere under the home folder
// but the game's data folder.
std::vector<std::string> SavedVideos(const std::string& home, const std::string& data) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(home, ec); it != fs::recursive_directory_iterator(); ++it) {
        const std::string path = it->path().string();
        if (path.rfind(data + "/", 0) == 0) continue;
        if (it->is_regular_file() && it->path().extension() == ".mp4" && it->file_size() > 0)
            out.push_back(path);
    }
    return out;
}

TEST_F(WholeSession, ARoundTheLanguageAndASecondStart) {
    auto first = std::make_shared<Round>();
    StartReport one = PlayOneStart("first", [&](SessionPlayer& p) {
        // The first launch's notice, then the menu.
        p.WaitForText("Play", 60);
        p.Picture("notice");
        p.Click("Play");
        p.WaitForText("Featured", 60);
        p.WaitWhileText("The word is on your forehead.", 30);
        p.Wait(2);
        p.Picture("menu");
        p.Check("the menu reads left to right", [](SessionPlayer& p, std::string& why) {
            const Seen* header = p.Find("Featured");
            const float x = header ? GlyphsCentre(p, *header) : -1;
            why = "the section's header is not written from the left (" + std::to_string(x) + ")";
            return header && x > 0 && x < Charadix::App::GameWindow::kWidth / 3.0f;
        });
        PlayDeck(p, "Music", first);
        p.WaitForText("Recently played", 10);
        p.Picture("menu-after-a-round");
        ChooseLanguage(p, "Language", "العربية", "اللغة");
        p.CloseWindow();
    });
    ASSERT_TRUE(one.failures.empty()) << Joined(one.failures) << "steps:\n" << Joined(one.trail);
    EXPECT_EQ(one.exitStatus, 0);
    EXPECT_EQ(SavedVideos(home_, data_).size(), 1u) << "the saved replay is not in the videos folder";

    StartReport two = PlayOneStart("second", [&](SessionPlayer& p) {
        // The language is kept; the deck played is the menu's recent one.
        // The menu's decks are named in Arabic.
        p.WaitForText("الطبيعة", 60);
        p.Wait(2);
        p.Picture("menu");
        ChooseLanguage(p, "اللغة", "English", "Language");
        KeyUntilShown(p, Engine::KeyCode::UpArrow, "Recently played");
        p.Wait(1.5);
        p.Picture("recently-played");
        p.Check("the deck played last time is a recent one", [](SessionPlayer& p, std::string& why) {
            const Seen* header = p.Find("Recently played");
            bool inRow = false;
            for (const Seen& s : p.seen())
                inRow |= header && s.text == "Music" && s.rect.y > header->rect.y &&
                         s.rect.y < header->rect.y + 260;
            why = "\"Music\" is not in the row under the recently played header";
            return inRow;
        });
        p.CloseWindow();
    });
    EXPECT_TRUE(two.failures.empty()) << Joined(two.failures) << "steps:\n" << Joined(two.trail);
    EXPECT_EQ(two.exitStatus, 0);
}

// The menu follows the language chosen on its language card: in Arabic its
// headers and key hints are Arabic and it is laid out from the right, then
// and at the next start (where the menu is built before the player's
// language comes back with the sign-in).
TEST_F(WholeSession, TheArabicMenuIsLaidRightToLeft) {
    StartReport one = PlayOneStart("arabic", [&](SessionPlayer& p) {
        p.WaitForText("Play", 60);
        p.Click("Play");
        p.WaitForText("Featured", 60);
        p.WaitWhileText("The word is on your forehead.", 30);
        p.Wait(2);
        ChooseLanguage(p, "Language", "العربية", "اللغة");
        KeyUntilShown(p, Engine::KeyCode::UpArrow, "مختارات");
        p.Wait(1.5);
        p.Picture("menu");
        CheckRightToLeft(p);
        p.CloseWindow();
    });
    EXPECT_TRUE(one.failures.empty()) << Joined(one.failures) << "steps:\n" << Joined(one.trail);
    StartReport two = PlayOneStart("arabic-again", [&](SessionPlayer& p) {
        p.WaitForText("مختارات", 60);
        p.Wait(2);
        p.Picture("menu");
        CheckRightToLeft(p);
        p.CloseWindow();
    });
    EXPECT_TRUE(two.failures.empty()) << Joined(two.failures) << "steps:\n" << Joined(two.trail);
}

// After a round, another deck of the menu opens and plays as the first did.
// The players tap the next deck a few seconds after leaving the results: by
// then the round's screen must be gone and the played box back in its slot
// (a slow exit left both covering the menu, and the tap went nowhere).
TEST_F(WholeSession, ASecondDeckAfterARound) {
    auto music = std::make_shared<Round>(), nature = std::make_shared<Round>();
    StartReport one = PlayOneStart("second-deck", [&](SessionPlayer& p) {
        p.WaitForText("Play", 60);
        p.Click("Play");
        p.WaitForText("Featured", 60);
        p.WaitWhileText("The word is on your forehead.", 30);
        p.Wait(2);
        PlayDeck(p, "Music", music);
        PlayDeck(p, "Nature", nature);
        p.CloseWindow();
    });
    EXPECT_TRUE(one.failures.empty()) << Joined(one.failures) << "steps:\n" << Joined(one.trail);
    EXPECT_EQ(one.exitStatus, 0);
}

}  // namespace

int main(int argc, char** argv) {
    // Headless: SDL draws off screen and plays into nothing.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
