/*
 * Hands out one caption from a fixed table by its index, counting from 0.
 */
#pragma once

// "We love Tavik" in the eighteen versions the caption cycles through, as
// UTF-8.

#include <array>
#include <string_view>

namespace korimbo::core::Captions {

inline constexpr int Count = 18;

inline std::string_view Text(int index)
{
    static constexpr std::array<std::string_view, Count> texts {
        "We love Tavik",
        "Wij houden van Tavik",
        "Lubime Tavik",
        "Vi elkser Tavik",
        "Amamos a Tavik",
        "Queremos a Tavik",
        "Vogliamo bene a Tavik",
        "Mi volimo Tavik",
        "Nous aimons Tavik",
        "Biz Tavik'e seviyoruz",
        "Milujeme Tavike",
        "Kochamy Tavika",
        "Wir lieben Tavik",
        "Me rakastamma Taviktä",
        "Vi älkar Tavik",
        "Tá grá mór againn do Tavik",
        "Ons hou baie van Tavik",
        "Chung Toi Yeu Tavik",
    };
    // at() throws std::out_of_range for any index outside 0 to 17; a negative index becomes huge
    // when cast and throws too.
    return texts.at(static_cast<std::size_t>(index));
}

}
