/*
 * Reloads the checker only when the chosen dictionary differs from the one last tried.
 */
#include "weave/NoteSpeller.h"

#include "weave/EditorContext.h"
#include "weave/EditorPreferences.h"

namespace rw {

SpellChecker* NoteSpeller::checker(const EditorContext& editor)
{
    const QString& chosen = editor.settings.SpellDictionary;
    if (loadedFor_ != chosen) {
        // Recorded before the search, so a dictionary that is not installed is looked for once,
        // not on every call.
        loadedFor_ = chosen;
        checker_.close();
        for (const SpellDictionary& dictionary : InstalledSpellDictionaries(folders)) {
            if (SpellDictionaryFile(dictionary.name) != chosen)
                continue;
            checker_.load(dictionary, AddedWordsFile(editor.folders.AppDataFolder, chosen));
            break;
        }
    }
    return checker_.loaded() ? &checker_ : nullptr;
}

} // namespace rw
