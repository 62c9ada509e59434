#pragma once
// The words the custom-deck editor and the cover panel show, in the
// languages the game ships; any other language reads English.

#include <string>
#include <string_view>

namespace Charadix {

struct EditorTexts {
    // The editor's sheet.
    const char* title;
    const char* words;
    const char* swipeHint;
    const char* reorderHint;
    const char* close;
    // The input card.
    const char* pullOut;
    const char* placeholder;
    const char* pullIn;
    // The cover panel.
    const char* coverTitle;
    const char* takePhoto;
    const char* choosePicture;
    const char* done;
    const char* moveHint;
    const char* turnHint;
    const char* refused;
    // What the editor's keys do: choose a word, erase it, move it.
    const char* chooseKey;
    const char* eraseKey;
    const char* moveKey;

    // The language's texts ("fr-FR" reads "fr").
    static const EditorTexts& For(std::string_view language);
    // The selected locale's language code.
    static std::string SelectedLanguage();
};

}  // namespace Charadix
