/*
 * Builds the complete served tree in memory from the loaded sources, then brings a folder on disk
 * into line with it. Generate first makes the deck list and checks the documents' references, then
 * draws, encodes and zips each deck folder and makes the assets. A sound bank and a picture bank
 * live for one Generate call and are shared by its decks, so equal artwork and sounds are encoded
 * once. WriteTree compares the finished tree with the folder, writes what differs and removes what
 * is no longer wanted.
 */
#include "app/content/sample_content.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>

#include "app/content/artwork.h"
#include "app/content/formats.h"
#include "app/content/synth.h"
#include "engine/media/apng.h"
#include "engine/media/image_io.h"
#include "engine/system/files.h"
#include "game/content/decks/deck_config.h"

namespace Charadix::SampleContent {

namespace fs = std::filesystem;
using Engine::Bytes;
using Engine::Color32;
using Engine::PlistNode;
using Json = nlohmann::ordered_json;

namespace {

// Covers, backs and the overlays for both are drawn at this one size, so a change here moves them
// together.
constexpr int kCardWidth = 300, kCardHeight = 400;

Bytes TextBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// An empty result is taken as the encoder's failure; throwing here keeps an empty picture out of
// the tree.
Bytes Png(const Engine::PixelImage& image) {
    Bytes png = Engine::ImageFiles::EncodePng(image);
    if (png.empty()) throw std::runtime_error("a picture could not be encoded");
    return png;
}

Color32 Mix(Color32 a, Color32 b, float t) {
    auto lerp = [t](unsigned char x, unsigned char y) {
        return static_cast<unsigned char>(std::lround(x + (y - x) * t));
    };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// The deck property lists' colour text: "r,g,b", or "r,g,b,a" when not opaque.
PlistNode ColorText(Color32 c) {
    // The channels are widened to int by to_string and come out as digits: {255, 159, 28, 255}
    // becomes "255,159,28" and {0, 0, 0, 128} becomes "0,0,0,128".
    std::string text = std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    if (c.a != 255) text += "," + std::to_string(c.a);
    return PlistString(text);
}

PlistNode Strings(const std::vector<std::string>& texts) {
    std::vector<PlistNode> items;
    for (const auto& t : texts) items.push_back(PlistString(t));
    return PlistArray(std::move(items));
}

// The ordered JSON type keeps keys in the order they were inserted, so the text is stable from run
// to run.
std::string Json2(const Json& json) {
    return json.dump(2) + "\n";
}

// The sounds each deck's folder may carry, encoded once per run.
class SoundBank {
  public:
    // Makes a sound on its first request. The returned reference stays valid while the bank lives,
    // because adding to a std::map does not move its other elements.
    const Bytes& Get(const std::string& name) {
        auto it = encoded_.find(name);
        if (it == encoded_.end()) {
            const auto samples = Synthesize(name);
            // Synthesize answers an unknown name with no samples, and this is where that becomes
            // an error.
            if (samples.empty())
                throw SourceError("no sound is made under the name \"" + name + "\"");
            it = encoded_.emplace(name, EncodeMp3(samples)).first;
        }
        return it->second;
    }

  private:
    std::map<std::string, Bytes> encoded_;
};

// Pictures drawn and encoded once per run for each set of drawing values,
// so decks that look alike (copies made for measuring) share them.
class PictureBank {
  public:
    // Calls draw only when the key is new. The key must therefore name everything the picture
    // depends on: two different pictures under one key would both come out as the first. Callers
    // put the picture's role in front of the look for that reason.
    template <class Draw>
    const Bytes& Get(const std::string& key, Draw&& draw) {
        auto it = encoded_.find(key);
        if (it == encoded_.end()) it = encoded_.emplace(key, Png(draw())).first;
        return it->second;
    }

  private:
    std::map<std::string, Bytes> encoded_;
};

// What a deck's pictures are drawn from.
std::string LookKey(const DeckSource& deck) {
    // The comma after each channel keeps neighbouring numbers apart; without it 1 then 23 and 12
    // then 3 would give the same key. A further value used in drawing has to be added here too.
    std::string key;
    for (Color32 c : {deck.base, deck.accent, deck.ink})
        for (unsigned char v : {c.r, c.g, c.b, c.a}) key += std::to_string(v) + ",";
    return key + deck.motif;
}

// Derives the deck's whole colour scheme from its base, accent and ink. Optional settings are left
// out altogether when the deck does not give them, instead of being written with a default.
PlistNode DeckPlist(const DeckSource& deck) {
    const Color32 green{60, 179, 113, 255}, orange{255, 159, 28, 255}, red{215, 38, 61, 255};
    std::vector<std::pair<std::string, PlistNode>> d;
    d.emplace_back("IMPDeckTextColor", ColorText(deck.ink));
    // The round length goes out as text, not as a property-list integer.
    if (deck.roundLength)
        d.emplace_back("IMPCustomRoundLength", PlistString(std::to_string(*deck.roundLength)));
    if (deck.playInOrder) d.emplace_back("PlayInOrder", PlistBool(true));
    d.emplace_back("DeckGridPerspectiveTopTintColor",
                   ColorText(Mix(deck.base, deck.accent, 0.25f)));
    d.emplace_back("DeckGridPerspectiveBottomTintColor",
                   ColorText(Mix(deck.base, Color32{0, 0, 0, 255}, 0.3f)));
    d.emplace_back("CardColorNormal", ColorText(deck.base));
    // The three outcome colours keep part of the deck's base: at 0.7, a base red of 200 against
    // this green's 60 gives 102.
    d.emplace_back("CardColorCorrect", ColorText(Mix(deck.base, green, 0.7f)));
    d.emplace_back("CardColorPass", ColorText(Mix(deck.base, orange, 0.7f)));
    d.emplace_back("CardColorTimeIsUp", ColorText(Mix(deck.base, red, 0.8f)));
    d.emplace_back("ScoreCardWordLabelTextColorCorrect", ColorText(deck.ink));
    d.emplace_back("ScoreCardWordLabelTextColorPass", ColorText(Mix(deck.ink, deck.base, 0.5f)));
    d.emplace_back("ScoreCardBackgroundColor", ColorText(deck.base));
    d.emplace_back("ScoreCardAssetTintColor", ColorText(deck.accent));
    d.emplace_back("ScoreCardHeaderTintColor", ColorText(Mix(deck.accent, deck.base, 0.3f)));
    d.emplace_back("DescriptionTopMarginPhone", PlistInteger(8));
    d.emplace_back("DescriptionTopMarginPad", PlistInteger(12));
    if (!deck.promotionUrl.empty()) d.emplace_back("PromotionURL", PlistString(deck.promotionUrl));
    d.emplace_back(
        "CardTextAttributes",
        PlistDict({{"ForegroundColor", ColorText(deck.ink)},
                   {"StrokeColor", ColorText(Mix(deck.base, Color32{0, 0, 0, 255}, 0.5f))},
                   {"StrokeWidth", PlistInteger(2)},
                   {"ShadowColor", ColorText(Color32{0, 0, 0, 128})},
                   {"ShadowBlurRadius", PlistInteger(3)}}));
    d.emplace_back("DescriptionTextAttributes",
                   PlistDict({{"ForegroundColor", ColorText(deck.ink)}}));
    if (!deck.categories.empty()) d.emplace_back("DeckCategoryKeys", Strings(deck.categories));
    if (!deck.countries.empty()) d.emplace_back("DeckCountryKeys", Strings(deck.countries));
    return PlistDict(std::move(d));
}

// The folder's second property list refines the first: the results screen's
// word attributes and a pass colour of its own.
PlistNode AdditionsPlist(const DeckSource& deck) {
    // Repeats CardColorPass with a different mix than DeckPlist uses, so the two files differ on
    // that key on purpose of the override. DeckCategoryKeys is also given here, for every deck
    // alike.
    return PlistDict({
        {"CardColorPass", ColorText(Mix(deck.base, Color32{255, 200, 60, 255}, 0.6f))},
        {"ScoreCardWordLabelTextAttributesCorrect",
         PlistDict({{"ForegroundColor", ColorText(deck.ink)},
                    {"StrokeWidth", PlistInteger(1)},
                    {"StrokeColor", ColorText(deck.base)}})},
        {"DeckCategoryKeys", Strings({"all-decks"})},
    });
}

// Numbers cards from 1 and pads to three digits: index 0 ends in ".001", index 41 in ".042". The
// size test is needed for index 999 and up, where the unsigned 3 - 4 would wrap to a huge count of
// zeros.
std::string CardId(const DeckSource& deck, std::size_t index) {
    std::string n = std::to_string(index + 1);
    return deck.shortId + "." + std::string(n.size() < 3 ? 3 - n.size() : 0, '0') + n;
}

// Matches the bare codes only; a code with a region, such as "ar-EG", counts as left to right.
bool RightToLeft(const std::string& code) {
    return code == "ar" || code == "he";
}

// Collects one deck's files under paths relative to the root of its zip. The bytes are copied out
// of the banks, which keep their own for the next deck.
std::map<std::string, Bytes> DeckFolder(const DeckSource& deck, SoundBank& sounds,
                                        PictureBank& pictures) {
    std::map<std::string, Bytes> files;
    const std::string look = LookKey(deck);
    files["Deck.plist"] = TextBytes(WritePlistXml(DeckPlist(deck)));
    files["Cover.png"] = pictures.Get("cover " + look, [&] {
        return DrawCard(kCardWidth, kCardHeight, deck.base, deck.accent, deck.ink, deck.motif);
    });
    // The back is the cover with base and accent exchanged, so it needs a key of its own although
    // the look is the same.
    files["Back.png"] = pictures.Get("back " + look, [&] {
        return DrawCard(kCardWidth, kCardHeight, deck.accent, deck.base, deck.ink, deck.motif);
    });
    files["Additions/Additions.plist"] = TextBytes(WritePlistXml(AdditionsPlist(deck)));
    files["Additions/words-scored-overlay@2x~iphone.png"] = pictures.Get("iphone " + look, [&] {
        // Mixing towards transparent black both darkens and thins the accent: at 0.2 a channel of
        // 200 becomes 160 and an alpha of 255 becomes 204.
        return DrawFrame(256, 384, Mix(deck.accent, Color32{0, 0, 0, 0}, 0.2f), 24);
    });
    files["Additions/words-scored-overlay@2x~ipad.png"] = pictures.Get("ipad " + look, [&] {
        return DrawFrame(384, 384, Mix(deck.accent, Color32{0, 0, 0, 0}, 0.2f), 32);
    });
    files["Additions/scrolling-banner@2x~ipad.png"] = pictures.Get("banner " + look, [&] {
        return DrawPattern(768, 192, deck.base, deck.accent, deck.motif);
    });
    files["Additions/gameoverlay@2x~ipad.png"] =
        pictures.Get("overlay " + look, [&] { return DrawFrame(384, 512, deck.accent, 12); });
    // "mp3-folder" carries the full list from RoundSoundNames in a folder of its own, "additions"
    // just four sounds beside the other additions. With another value the deck carries no sounds.
    if (deck.sounds == "mp3-folder") {
        for (const auto& name : RoundSoundNames())
            files["Additions/mp3/" + name + ".mp3"] = sounds.Get(name);
    } else if (deck.sounds == "additions") {
        for (const char* name : {"321", "Correct Chime A", "PassA", "Round End Buzzer"})
            files["Additions/" + std::string(name) + ".mp3"] = sounds.Get(name);
    }
    for (const DeckLanguage& language : deck.languages) {
        const std::string folder = language.code + ".lproj/";
        std::vector<std::pair<std::string, PlistNode>> strings = {
            {"DeckTitle", PlistString(language.title)},
            {"DeckTitleBack", PlistString(language.title)},
            {"DeckDescription", PlistString(language.description)},
            {"UseCoverText", PlistBool(true)},
        };
        // Gives the first three cards as Word1 to Word3, or fewer when the language has fewer.
        for (std::size_t i = 0; i < language.cards.size() && i < 3; ++i)
            strings.emplace_back("Word" + std::to_string(i + 1), PlistString(language.cards[i]));
        files[folder + "Deck.strings"] = TextBytes(WritePlistXml(PlistDict(std::move(strings))));
        // A custom deck gets titles and overlays but no card file, even if its source lists cards.
        if (!deck.custom) {
            std::vector<std::pair<std::string, PlistNode>> cards;
            // Ids come from the position alone, so card 5 has the same id in each language.
            // Inserting a word in the middle of a list shifts the ids of those after it.
            for (std::size_t i = 0; i < language.cards.size(); ++i)
                cards.emplace_back(CardId(deck, i), PlistString(language.cards[i]));
            const PlistNode root = PlistDict(std::move(cards));
            files[folder + "Cards.strings"] =
                language.binaryCards ? WritePlistBinary(root) : TextBytes(WritePlistXml(root));
        }
        const bool rtl = RightToLeft(language.code);
        // The overlays depend on the look and the reading direction, not on the language's text,
        // so all left-to-right languages of a deck share one encoded picture.
        const std::string side = rtl ? " rtl" : " ltr";
        files[folder + "CoverOverlay.png"] = pictures.Get("cover overlay " + look + side, [&] {
            return DrawBandOverlay(kCardWidth, kCardHeight, Mix(deck.ink, deck.base, 0.2f), 0.62f,
                                   0.22f, rtl);
        });
        files[folder + "BackOverlay.png"] = pictures.Get("back overlay " + look + side, [&] {
            return DrawBandOverlay(kCardWidth, kCardHeight, Mix(deck.accent, deck.ink, 0.3f), 0.08f,
                                   0.12f, rtl);
        });
    }
    return files;
}

// Makes one record per deck in source order, including decks without a zip, which just lack a
// download address.
PlistNode DeckList(const Sources& sources, const ContentSettings& settings) {
    std::vector<PlistNode> decks;
    for (const DeckSource& deck : sources.decks) {
        std::vector<std::pair<std::string, PlistNode>> r;
        r.emplace_back("DeckIdentifier", PlistString(DeckId(settings, deck.shortId)));
        if (!deck.minimalAppVersion.empty())
            r.emplace_back("MinimalAppVersion", PlistString(deck.minimalAppVersion));
        r.emplace_back("ContentVersion", PlistInteger(deck.contentVersion));
        // Offered from the start of 2024 unless the deck says otherwise.
        const bool ownDisplayDate =
            std::any_of(deck.dates.begin(), deck.dates.end(),
                        [](const auto& d) { return d.first == "DisplayAfterDate"; });
        // Adding the default beside a date of the deck's own would put the same key into the
        // record twice.
        if (!ownDisplayDate)
            r.emplace_back("DisplayAfterDate", PlistString("2024-01-01T00:00:00Z"));
        for (const auto& [key, text] : deck.dates) r.emplace_back(key, PlistString(text));
        // The placeholder and the path are joined with no slash between them. The path comes from
        // the function Generate also uses to place the zip, so address and file agree.
        if (deck.hasZip)
            r.emplace_back("DownloadContentsURL", PlistString(std::string(kBaseUrlPlaceholder) +
                                                              DeckZipPath(settings, deck.shortId)));
        // The section "none" leaves the key out. Two section names stand for values held in the
        // settings; others pass through as written.
        if (deck.section != "none") {
            std::string section = deck.section;
            if (section == "franchise-one-decks") section = settings.franchiseOneSection;
            if (section == "franchise-two-decks") section = settings.franchiseTwoSection;
            r.emplace_back("SectionID", PlistString(section));
        }
        decks.push_back(PlistDict(std::move(r)));
    }
    return PlistDict({{"Decks", PlistArray(std::move(decks))}});
}

// A bare ".png" names no file.
bool IsAssetName(const std::string& text) {
    return text.size() > 4 && (text.ends_with(".png") || text.ends_with(".mp3"));
}

// Every text of a document that names an asset must name one of assets.json,
// and every full deck id (in the categories and events) a deck of the list.
void CheckReferences(const ConfigDocument& document, const std::set<std::string>& assets,
                     const std::set<std::string>& deckIds, const ContentSettings& settings) {
    const std::string deckPrefix = settings.deckIdPrefix + "Deck.";
    // The lambda calls itself, which it can do through the std::function variable it captures.
    // Iterating an object yields its values, so keys are not checked.
    std::function<void(const Json&)> walk = [&](const Json& node) {
        if (node.is_object() || node.is_array()) {
            for (const auto& child : node) walk(child);
        } else if (node.is_string()) {
            const std::string text = node.get<std::string>();
            // Documents name assets relative to their own asset folder, while the set holds whole
            // tree paths, so the folder is put in front before the lookup.
            if (IsAssetName(text) && !assets.count(document.assetFolder + text))
                throw SourceError(document.source + ": \"" + text + "\" is not in assets.json");
            // The search at position 0 is a starts-with test; texts without the full deck prefix
            // are ordinary words and pass.
            if (text.rfind(deckPrefix, 0) == 0 && !deckIds.count(text))
                throw SourceError(document.source + ": \"" + text + "\" is not a deck of the list");
        }
    };
    walk(document.json);
}

}  // namespace

std::string DeckId(const ContentSettings& settings, const std::string& shortId) {
    return settings.deckIdPrefix + "Deck." + shortId;
}

// With a prefix of "x." the short id "Animals" gives the id "x.Deck.Animals" and the path
// "charadix-decks/x.Deck.Animals.zip".
std::string DeckZipPath(const ContentSettings& settings, const std::string& shortId) {
    return std::string(kDeckZipFolder) + DeckId(settings, shortId) + ".zip";
}

std::string DeckListPath(const ContentSettings& settings) {
    return "charadix/" + settings.deckDomain;
}

// Copies the originals round by round. With Animals and Movies and a count of 5 it adds Animals2,
// Movies2 and Animals3. A count below what is there removes nothing.
Sources WithDeckCount(const Sources& sources, std::size_t count) {
    Sources out = sources;
    // These point into the untouched input, not into the result, whose deck vector may reallocate
    // as copies are added.
    std::vector<const DeckSource*> originals;
    std::set<std::string> taken;
    std::size_t zips = 0;
    for (const DeckSource& deck : sources.decks) {
        taken.insert(deck.shortId);
        if (!deck.hasZip) continue;
        ++zips;
        // Custom decks with a zip count towards the total but are not copied.
        if (!deck.custom) originals.push_back(&deck);
    }
    // With nothing to copy, the loop below would never reach the count.
    if (originals.empty()) return out;
    for (int round = 2; zips < count; ++round)
        for (const DeckSource* original : originals) {
            if (zips >= count) break;
            DeckSource copy = *original;
            copy.shortId = original->shortId + std::to_string(round);
            // A short id already in use is skipped without counting, and a later round makes up
            // for it with a higher number.
            if (!taken.insert(copy.shortId).second) continue;
            out.decks.push_back(std::move(copy));
            ++zips;
        }
    return out;
}

// Files are keyed by their path, so a later step that produces the same path replaces the earlier
// bytes.
GeneratedTree Generate(const Sources& sources, const ContentSettings& settings) {
    GeneratedTree tree;
    SoundBank sounds;
    PictureBank pictures;
    tree.files[std::string(kVersionPath)] = TextBytes(Json2(sources.version));
    tree.files[std::string(kStatusPath)] = TextBytes("Charadix content server\n");
    tree.files[DeckListPath(settings)] = TextBytes(WritePlistXml(DeckList(sources, settings)));
    // The documents' references first: a broken source stops the run before
    // anything is drawn.
    std::set<std::string> deckIds, assetPaths;
    for (const DeckSource& deck : sources.decks) {
        const std::string id = DeckId(settings, deck.shortId);
        deckIds.insert(id);
        // The build-your-own record stands for its numbered slots, which the
        // configuration names one by one (My Decks lists the first).
        if (id.ends_with(DeckConfig::BuildYourOwnMarker))
            for (int n = 1; n <= DeckConfig::MultiSlotCount; ++n)
                deckIds.insert(id + (n < 10 ? "0" : "") + std::to_string(n));
    }
    // Filled before the documents are checked, since the check looks up whole asset paths here.
    for (const AssetSource& asset : sources.assets) assetPaths.insert(asset.path);
    for (const ConfigDocument& document : sources.documents) {
        CheckReferences(document, assetPaths, deckIds, settings);
        tree.files[document.servedPath] = TextBytes(Json2(document.json));
    }
    for (const DeckSource& deck : sources.decks)
        if (deck.hasZip)
            tree.files[DeckZipPath(settings, deck.shortId)] =
                WriteZip(DeckFolder(deck, sounds, pictures));
    for (const AssetSource& asset : sources.assets) {
        Bytes bytes;
        switch (asset.kind) {
            case AssetSource::Kind::Image:
                bytes = Png(DrawPattern(asset.width, asset.height, asset.colors[0], asset.colors[1],
                                        asset.motif));
                break;
            case AssetSource::Kind::Animation: {
                const auto frames = DrawAnimation(asset.width, asset.height, asset.colors[0],
                                                  asset.colors[1], asset.motif, asset.frames);
                bytes = Engine::Apng::Encode(frames, 0);
                break;
            }
            case AssetSource::Kind::Sound:
                // Comes from the same bank as the deck folders, so a sound used in both is encoded
                // once.
                bytes = sounds.Get(asset.sound);
                break;
        }
        tree.files[asset.path] = std::move(bytes);
    }
    return tree;
}

// Safe to repeat: a second run with the same tree rewrites just the stamp and counts each file as
// unchanged.
WriteSummary WriteTree(const GeneratedTree& tree, const std::string& folderText) {
    const fs::path folder = fs::absolute(folderText);
    const fs::path stamp = folder / kStampName;
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_empty(folder, error) && !fs::exists(stamp, error))
        throw std::runtime_error(
            folder.string() +
            " holds files that are not generated content; choose an empty folder");
    fs::create_directories(folder);
    // Written ahead of the content, so a run that stops midway leaves a folder the next run still
    // accepts.
    Engine::File::WriteAtomically(stamp.string(), "charadix sample content\n");

    WriteSummary summary;
    // Listing the stamp as wanted keeps the clean-up below from removing it.
    std::set<fs::path> wanted = {stamp};
    for (const auto& [name, bytes] : tree.files) {
        const fs::path path = folder / name;
        wanted.insert(path);
        // A file of another size differs without being read.
        if (fs::is_regular_file(path, error) && fs::file_size(path, error) == bytes.size() &&
            Engine::File::ReadAllBytes(path.string()) == bytes) {
            ++summary.unchanged;
            continue;
        }
        fs::create_directories(path.parent_path());
        Engine::File::WriteAtomically(
            path.string(),
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        ++summary.written;
    }
    // What an earlier tree had and this one has not; then the folders left empty.
    std::vector<fs::path> stale, folders;
    // Both sides of the lookup are built from the same folder path, so their spellings match.
    // Paths are gathered first and removed later, because changing a folder while iterating over
    // it gives unspecified results.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_directory())
            folders.push_back(entry.path());
        else if (!wanted.count(entry.path()))
            stale.push_back(entry.path());
    }
    for (const auto& path : stale) {
        fs::remove(path);
        ++summary.removed;
    }
    // Sorting through reverse iterators gives descending order, which puts "a/b" before "a". A
    // folder left empty by the removal of its last subfolder is then removed in the same pass.
    std::sort(folders.rbegin(), folders.rend());
    for (const auto& path : folders)
        if (fs::is_empty(path, error)) fs::remove(path, error);
    return summary;
}

}  // namespace Charadix::SampleContent
