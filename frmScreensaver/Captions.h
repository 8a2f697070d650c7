/*
 * Text looks a caption up by its index in a static table of UTF-16 literals and returns it as a
 * QString, with Count as the table's size.
 */
#pragma once

// "We love Tavik" in the eighteen versions the caption cycles through.

#include <QString>

#include <array>

namespace Captions {

inline constexpr int Count = 18;

inline QString Text(int index)
{
    static constexpr std::array<const char16_t*, Count> texts {
        u"We love Tavik",
        u"Wij houden van Tavik",
        u"Lubime Tavik",
        u"Vi elkser Tavik",
        u"Amamos a Tavik",
        u"Queremos a Tavik",
        u"Vogliamo bene a Tavik",
        u"Mi volimo Tavik",
        u"Nous aimons Tavik",
        u"Biz Tavik'e seviyoruz",
        u"Milujeme Tavike",
        u"Kochamy Tavika",
        u"Wir lieben Tavik",
        u"Me rakastamma Taviktä",
        u"Vi älkar Tavik",
        u"Tá grá mór againn do Tavik",
        u"Ons hou baie van Tavik",
        u"Chung Toi Yeu Tavik",
    };
    // at() throws std::out_of_range for an index outside 0 to Count - 1, so callers must keep the
    // index wrapped, as the caption tick does.
    return QString::fromUtf16(texts.at(static_cast<std::size_t>(index)));
}

}
