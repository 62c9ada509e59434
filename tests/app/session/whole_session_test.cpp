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
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/content/embedded_content.h"
#include "app/game_run.h"
#include "app/game_window.h"
#include "app/identity.h"
#include "app/registration.h"
#include "engine/media/image_io.h"
#include "engine/sdl/input_injection.h"
#include "engine/system/player_prefs.h"
#include "framework/services/registry/version_info.h"
#include "framework/services/storage/app_settings.h"
#include "framework/services/storage/obscured_data_store.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/settings/content_settings.h"
#include "platform/offline/development_profile.h"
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
               if (round->verdicts.empty()) p.SavePicture("card-" + round->deck);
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
        // Each verdict has a colour of its own (the deck's, or the results' when it
        // sets none), the same for all its cards.
        const auto apart = [](const Engine::Color& a, const Engine::Color& b) {
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
        };
        std::optional<Engine::Color> guessed, passed;
        for (const auto& [word, correct] : round->verdicts) {
            const Seen* shown = p.Find(word);
            if (!shown) {
                why = "\"" + word + "\" is not among the results";
                return false;
            }
            std::optional<Engine::Color>& colour = correct ? guessed : passed;
            if (!colour) colour = shown->color;
            if (apart(*colour, shown->color) > 0.05f) {
                why = "\"" + word + "\" is not in the colour of the other " + (correct ? "guessed" : "passed") +
                      " cards";
                return false;
            }
        }
        if (guessed && passed && apart(*guessed, *passed) < 0.3f) {
            why = "a passed card looks like a guessed one";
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

void CheckRoundLength(SessionPlayer& p) {
    p.Check("the details tell the round's length", [](SessionPlayer& p, std::string& why) {
        const std::string length = std::to_string(kRoundSeconds) + " s";
        why = "the details do not show \"" + length + "\"";
        return p.Find(length) != nullptr;
    });
}

// Opens a deck of the menu by a click on its box and plays it.
void PlayDeck(SessionPlayer& p, const std::string& title, const std::shared_ptr<Round>& round) {
    round->deck = title;
    p.Click(title);
    // The box zooms and flips to its details; Enter is its play button's key.
    p.Wait(2);
    p.Picture("details-" + title);
    CheckRoundLength(p);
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

// The open deck box on screen. Its buttons of the player's own deck are
// icons only, so they are found where a player sees them: at their places
// on the box, whose size on screen is measured on the key caps under the
// play button ("Enter" and "Esc", 192 of the box's units apart).
struct OpenBox {
    float scale = 0;  // points per unit of the box
    float centreX = 0, centreY = 0;
    // A place on the box, in its units from its centre, y upwards.
    void At(float bx, float by, float& x, float& y) const {
        x = centreX + bx * scale;
        y = centreY - by * scale;
    }
};
// The box's places of its buttons: the pencil in the details' top corner,
// and the words and done buttons of its customising face.
constexpr float kPencilX = 208, kPencilY = 324;
constexpr float kWordsButtonX = -150, kDoneButtonX = 150, kCustomizeButtonsY = -275;
// The key caps' labels sit 22 units left of their caps' centres, 96 units either side of the
// box's middle, 368 units below its centre.
constexpr float kKeyCapsX = -22, kKeyCapsY = -368, kKeyCapsApart = 192;

void MeasureOpenBox(SessionPlayer& p, const std::shared_ptr<OpenBox>& box) {
    p.Then("the open box's key caps", [box](SessionPlayer& p) {
        for (const Seen& enter : p.seen()) {
            if (enter.text != "Enter") continue;
            for (const Seen& esc : p.seen()) {
                const float apart = esc.centreX() - enter.centreX();
                if (esc.text != "Esc" || std::abs(esc.centreY() - enter.centreY()) > 4 || apart < 40) continue;
                box->scale = apart / kKeyCapsApart;
                box->centreX = (enter.centreX() + esc.centreX()) / 2 - kKeyCapsX * box->scale;
                box->centreY = enter.centreY() + kKeyCapsY * box->scale;
                return true;
            }
        }
        return false;
    }, 10);
}

void ClickOnBox(SessionPlayer& p, const std::string& what, const std::shared_ptr<OpenBox>& box, float bx,
                float by) {
    p.ClickAt(what, [box, bx, by](const std::vector<Seen>&, float& x, float& y) {
        box->At(bx, by, x, y);
        return box->scale > 0;
    });
}

// The count on the editor's chip: the number beside its "words".
bool CounterReads(SessionPlayer& p, std::size_t count) {
    const Seen* words = p.Find("words");
    const Seen* number = p.Find(std::to_string(count));
    return words && number && std::abs(words->centreY() - number->centreY()) < 24 &&
           std::abs(words->centreX() - number->centreX()) < 140;
}

// Builds a deck of the player's own in the build-your-own box, the last box
// of My Decks (the menu's last row, so the keys find it): its title typed on
// the customising face, then its words in the editor, one Enter to take a
// card out and one to put it back with the word, Esc to close the editor,
// and the done button. The box's details are left open.
void MakeOwnDeck(SessionPlayer& p, const std::string& title, const std::vector<std::string>& words) {
    KeyUntilShown(p, Engine::KeyCode::PageDown, "My decks");
    for (int i = 0; i < 12; ++i) p.Tap(Engine::KeyCode::DownArrow);
    for (int i = 0; i < 10; ++i) p.Tap(Engine::KeyCode::RightArrow);
    p.Wait(1);
    p.Picture("own-deck-focused");
    p.Tap(Engine::KeyCode::Return);
    p.Wait(2);
    auto box = std::make_shared<OpenBox>();
    MeasureOpenBox(p, box);
    p.Picture("own-deck-details");
    ClickOnBox(p, "the pencil", box, kPencilX, kPencilY);
    p.WaitForText("Title", 10);
    p.Wait(1);
    p.Picture("own-deck-customizing");
    p.Click("Title");
    p.Wait(0.5);
    p.Type(title);
    p.Tap(Engine::KeyCode::Return);
    p.WaitForText(title, 10);
    ClickOnBox(p, "the words button", box, kWordsButtonX, kCustomizeButtonsY);
    p.WaitForText("Your words", 10);
    p.WaitForText("Pull up or press Enter to write a word", 10);
    p.Check("the editor tells how to close it", [](SessionPlayer& p, std::string& why) {
        why = "no Esc key cap beside its close hint";
        return p.Find("Esc") && p.Find("close");
    });
    p.Wait(0.5);
    p.Picture("editor-open");
    for (std::size_t i = 0; i < words.size(); ++i) {
        p.Tap(Engine::KeyCode::Return);
        p.WaitForText("Press Enter or pull it down to add it", 10);
        p.Type(words[i]);
        if (i == 0) {
            p.Wait(0.3);
            p.Picture("editor-typing");
        }
        p.Tap(Engine::KeyCode::Return);
        // The word lands in the list, above the card resting again, and is counted.
        const std::string word = words[i];
        p.Then("\"" + word + "\" shows in the list, the counter at " + std::to_string(i + 1),
               [i, word](SessionPlayer& p) {
                   const Seen* row = p.Find(word);
                   const Seen* card = p.Find("Pull up or press Enter to write a word");
                   return row && card && row->rect.y + row->rect.height <= card->rect.y &&
                          CounterReads(p, i + 1);
               },
               10);
        if (i == 0) p.Picture("editor-first-word");
    }
    p.Wait(1);
    p.Picture("editor-words");
    p.Tap(Engine::KeyCode::Escape);
    p.WaitWhileText("Your words", 10);
    p.Wait(1);
    ClickOnBox(p, "the done button", box, kDoneButtonX, kCustomizeButtonsY);
    // The details' own face, with its key caps, comes back.
    p.WaitForText("Esc", 10);
    p.Wait(1.5);
    p.Picture("own-deck-made");
    p.Check("the details show the deck's title", [title](SessionPlayer& p, std::string& why) {
        why = "\"" + title + "\" is not shown";
        return p.Find(title) != nullptr;
    });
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
    p.Check("the Arabic menu shows no English header, key hint or sticker", [](SessionPlayer& p, std::string& why) {
        for (const char* english : {"Featured", "Recently played", "Animals and nature", "Sections", "Decks",
                                    "Show all", "NEW", "CARDS"})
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

// The files of the data folder whose names begin and end so, with some bytes in them.
std::vector<std::string> DataFiles(const std::string& data, const std::string& prefix,
                                   const std::string& suffix) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.starts_with(prefix) && name.ends_with(suffix) &&
            entry.file_size() > 0)
            out.push_back(name);
    }
    return out;
}

// The card order the game keeps for the deck, as the game reads it back
// from its scrambled preferences in the data folder, for the player of the
// development profile the game signs in with.
std::optional<std::string> StoredCardOrder(const std::string& data, const std::string& deckId) {
    const Tavrix::AppSettings settings = Tavrix::AppSettings::Load();
    Engine::PreferencesStore preferences(data);
    auto store = std::make_shared<Tavrix::ObscuredDataStore>(
        std::make_shared<Tavrix::PreferencesDataStore>(preferences),
        Tavrix::ObscuredDataStoreSettings::FromSettings(settings));
    Charadix::CharadixLocalData local(store);
    local.setProfileID(Vantor::DevelopmentProfileSettings::FromSettings(settings).profileId);
    return local.GetDeckCardOrder(deckId);
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) out.push_back(item);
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
    // The replay was saved; its recording went when the results were left.
    EXPECT_TRUE(DataFiles(data_, "recording_", ".mp4").empty()) << "a recording stays in the data folder";
    // The deck's shuffled order is kept, with every card seen in it once.
    const std::optional<std::string> order = StoredCardOrder(data_, "net.charadix.Deck.Music");
    ASSERT_TRUE(order) << "no card order is kept for the deck played";
    std::vector<std::string> ids = SplitAtCommas(*order);
    EXPECT_GE(ids.size(), first->verdicts.size());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "a card repeats in " << *order;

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
        // Up past the first row: the carousel's card takes the focus and its
        // keys show along the bottom, in Arabic.
        KeyUntilShown(p, Engine::KeyCode::UpArrow, "تصفح", 80, Charadix::App::GameWindow::kHeight);
        p.Wait(1);
        p.Picture("carousel-focused");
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

// A deck of the party's own, built in the editor with keys, the mouse and
// typed text, and played at once: its words are the round's cards. Then the
// data folder holds the deck, its card order and the round's recording, and
// the next start shows it among the recently played decks.
TEST_F(WholeSession, AnOwnDeckMadeAndPlayed) {
    const std::string title = "Kitchen";
    const std::vector<std::string> words = {"Teapot", "Colander", "Whisk", "Ladle", "Toaster", "Skillet"};
    auto round = std::make_shared<Round>();
    StartReport one = PlayOneStart("own-deck", [&](SessionPlayer& p) {
        p.WaitForText("Play", 60);
        p.Click("Play");
        p.WaitForText("Featured", 60);
        p.WaitWhileText("The word is on your forehead.", 30);
        p.Wait(2);
        MakeOwnDeck(p, title, words);
        round->deck = title;
        CheckRoundLength(p);
        p.Tap(Engine::KeyCode::Return);
        PlayRound(p, round);
        p.Check("the cards were the deck's words", [round, words](SessionPlayer&, std::string& why) {
            for (const auto& [word, correct] : round->verdicts)
                if (std::find(words.begin(), words.end(), word) == words.end()) {
                    why = "\"" + word + "\" is not a word of the deck";
                    return false;
                }
            return true;
        });
        WatchReplay(p);
        // The round's recording lies in the data folder while its results show,
        // and goes with them.
        const std::string data = data_;
        p.Check("the recording is in the data folder", [data](SessionPlayer&, std::string& why) {
            why = "no recording_*.mp4 with some bytes in it";
            return !DataFiles(data, "recording_", ".mp4").empty();
        });
        p.Tap(Engine::KeyCode::Escape);
        p.WaitWhileText("Back to the menu", 20);
        p.Wait(3);
        p.Picture("menu-after-the-round");
        p.Check("the recording went with the results", [data](SessionPlayer&, std::string& why) {
            why = "a recording stays in the data folder";
            return DataFiles(data, "recording_", ".mp4").empty();
        });
        // The deck made is back in its slot in My Decks (the first round showed the
        // recently played section above, which moved the sections below down),
        // and it is a recent one.
        p.Check("the deck made is back in its row", [title](SessionPlayer& p, std::string& why) {
            const Seen* header = p.Find("My decks");
            bool inRow = false;
            for (const Seen& s : p.seen())
                inRow |= header && s.text == title && s.rect.y > header->rect.y &&
                         s.rect.y < header->rect.y + 260;
            why = "\"" + title + "\" is not in the row under the My decks header";
            return inRow;
        });
        KeyUntilShown(p, Engine::KeyCode::UpArrow, "Recently played");
        p.Wait(1.5);
        p.Picture("recently-played-after-the-round");
        p.WaitForText(title, 10);
        p.CloseWindow();
    });
    ASSERT_TRUE(one.failures.empty()) << Joined(one.failures) << "steps:\n" << Joined(one.trail);
    EXPECT_EQ(one.exitStatus, 0);

    const std::string deckId = "net.charadix.Deck.BuildYourOwn01";
    std::ifstream file(data_ + "/" + deckId + ".json");
    ASSERT_TRUE(file) << "the data folder holds no file of the deck made";
    const nlohmann::json saved = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(saved.is_object()) << "the deck's file is not a JSON object";
    EXPECT_EQ(saved.value("title", nlohmann::json()), title);
    std::vector<std::string> savedWords;
    for (const nlohmann::json& card : saved.value("cards", nlohmann::json::array()))
        savedWords.push_back(card.value("text", ""));
    EXPECT_EQ(savedWords, words);

    const std::optional<std::string> order = StoredCardOrder(data_, deckId);
    ASSERT_TRUE(order) << "no card order is kept for the deck played";
    std::vector<std::string> ids = SplitAtCommas(*order), expected;
    for (std::size_t i = 0; i < words.size(); ++i) expected.push_back("custom" + std::to_string(i));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, expected) << "the order kept is " << *order;

    StartReport two = PlayOneStart("own-deck-again", [&](SessionPlayer& p) {
        p.WaitForText("Featured", 60);
        p.Wait(2);
        KeyUntilShown(p, Engine::KeyCode::DownArrow, "Recently played");
        p.Wait(1.5);
        p.Picture("recently-played");
        p.Check("the deck made is a recent one", [title](SessionPlayer& p, std::string& why) {
            const Seen* header = p.Find("Recently played");
            bool inRow = false;
            for (const Seen& s : p.seen())
                inRow |= header && s.text == title && s.rect.y > header->rect.y &&
                         s.rect.y < header->rect.y + 260;
            why = "\"" + title + "\" is not in the row under the recently played header";
            return inRow;
        });
        p.CloseWindow();
    });
    EXPECT_TRUE(two.failures.empty()) << Joined(two.failures) << "steps:\n" << Joined(two.trail);
    EXPECT_EQ(two.exitStatus, 0);
}

}  // namespace

int main(int argc, char** argv) {
    // Headless: SDL draws off screen and plays into nothing.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
