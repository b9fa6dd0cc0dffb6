/*
 * Lists the installed font families through fontconfig, ranked by how well each matches a Chinese
 * sans-serif request. Each family appears once, in the 8-bit encoding, marked as scalable or
 * bitmap.
 */
#include "designer/app/ScreenFonts.h"

#include "platform/base/CodePage.h"

#include <fontconfig/fontconfig.h>

#include <set>

std::vector<ScreenFont> CScreenFonts::Enumerate()
{
    std::vector<ScreenFont> fonts;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return fonts;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // With trimming off, every font comes back, ordered best match first.
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    std::set<std::string> seen;
    if (sorted) {
        for (int i = 0; i < sorted->nfont; ++i) {
            FcChar8* family = nullptr;
            if (FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family)
                continue;
            std::string face = base::Utf8ToAnsi(reinterpret_cast<const char*>(family));
            // The set keeps the first, best-ranked occurrence of each face; faces that convert to
            // an empty text are dropped.
            if (face.empty() || !seen.insert(face).second)
                continue;
            FcBool scalable = FcFalse;
            // A font without the property keeps FcFalse and is listed as bitmap.
            FcPatternGetBool(sorted->fonts[i], FC_SCALABLE, 0, &scalable);
            fonts.push_back(ScreenFont { face, scalable ? ScalableFont : BitmapFont });
        }
        FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return fonts;
}
