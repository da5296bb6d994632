// SPDX-License-Identifier: GPL-3.0-or-later
// The 88 constellations by the header names of the figure file, with their Japanese names.
#include "JapaneseNames.h"

#include <iterator>

namespace defaults {

namespace {
// One row of the table: the figure header name, spelled exactly as in the figure file without
// spaces ("CanisMajor"), and its Japanese name. Both are views of string literals, so returned
// names stay valid for the life of the program.
struct Entry {
    std::string_view figure, japanese;
};

// 89 rows: the 88 constellations, with Serpens split into its two figure parts. Order has no
// effect, since lookups scan the whole table and compare exactly, case included.
constexpr Entry kConstellations[] = {
    {"Andromeda", "アンドロメダ座"},
    {"Antlia", "ポンプ座"},
    {"Apus", "ふうちょう座"},
    {"Aquarius", "みずがめ座"},
    {"Aquila", "わし座"},
    {"Ara", "さいだん座"},
    {"Aries", "おひつじ座"},
    {"Auriga", "ぎょしゃ座"},
    {"Bootes", "うしかい座"},
    {"Caelum", "ちょうこくぐ座"},
    {"Camelopardalis", "きりん座"},
    {"Cancer", "かに座"},
    {"CanesVenatici", "りょうけん座"},
    {"CanisMajor", "おおいぬ座"},
    {"CanisMinor", "こいぬ座"},
    {"Capricornus", "やぎ座"},
    {"Carina", "りゅうこつ座"},
    {"Cassiopeia", "カシオペヤ座"},
    {"Centaurus", "ケンタウルス座"},
    {"Cepheus", "ケフェウス座"},
    {"Cetus", "くじら座"},
    {"Chamaeleon", "カメレオン座"},
    {"Circinus", "コンパス座"},
    {"Columba", "はと座"},
    {"ComaBerenices", "かみのけ座"},
    {"CoronaAustralis", "みなみのかんむり座"},
    {"CoronaBorealis", "かんむり座"},
    {"Corvus", "からす座"},
    {"Crater", "コップ座"},
    {"Crux", "みなみじゅうじ座"},
    {"Cygnus", "はくちょう座"},
    {"Delphinus", "いるか座"},
    {"Dorado", "かじき座"},
    {"Draco", "りゅう座"},
    {"Equuleus", "こうま座"},
    {"Eridanus", "エリダヌス座"},
    {"Fornax", "ろ座"},
    {"Gemini", "ふたご座"},
    {"Grus", "つる座"},
    {"Hercules", "ヘルクレス座"},
    {"Horologium", "とけい座"},
    {"Hydra", "うみへび座"},
    {"Hydrus", "みずへび座"},
    {"Indus", "インディアン座"},
    {"Lacerta", "とかげ座"},
    {"Leo", "しし座"},
    {"LeoMinor", "こじし座"},
    {"Lepus", "うさぎ座"},
    {"Libra", "てんびん座"},
    {"Lupus", "おおかみ座"},
    {"Lynx", "やまねこ座"},
    {"Lyra", "こと座"},
    {"Mensa", "テーブルさん座"},
    {"Microscopium", "けんびきょう座"},
    {"Monoceros", "いっかくじゅう座"},
    {"Musca", "はえ座"},
    {"Norma", "じょうぎ座"},
    {"Octans", "はちぶんぎ座"},
    {"Ophiuchus", "へびつかい座"},
    {"Orion", "オリオン座"},
    {"Pavo", "くじゃく座"},
    {"Pegasus", "ペガスス座"},
    {"Perseus", "ペルセウス座"},
    {"Phoenix", "ほうおう座"},
    {"Pictor", "がか座"},
    {"Pisces", "うお座"},
    {"PiscisAustrinus", "みなみのうお座"},
    {"Puppis", "とも座"},
    {"Pyxis", "らしんばん座"},
    {"Reticulum", "レチクル座"},
    {"Sagitta", "や座"},
    {"Sagittarius", "いて座"},
    {"Scorpius", "さそり座"},
    {"Sculptor", "ちょうこくしつ座"},
    {"Scutum", "たて座"},
    {"SerpensA", "へび座"}, // the head (Caput)
    {"SerpensB", "へび座"}, // the tail (Cauda)
    {"Sextans", "ろくぶんぎ座"},
    {"Taurus", "おうし座"},
    {"Telescopium", "ぼうえんきょう座"},
    {"Triangulum", "さんかく座"},
    {"TriangulumAustrale", "みなみのさんかく座"},
    {"Tucana", "きょしちょう座"},
    {"UrsaMajor", "おおぐま座"},
    {"UrsaMinor", "こぐま座"},
    {"Vela", "ほ座"},
    {"Virgo", "おとめ座"},
    {"Volans", "とびうお座"},
    {"Vulpecula", "こぎつね座"},
};
// Two constellations have no stick figure; their names stand at the centres of their areas.
constexpr struct {
    // RA and DEC in degrees of the label point. Both constellations also have rows in
    // kConstellations, so they get a Japanese name as well.
    std::string_view figure;
    float ra, dec;
} kWithoutFigure[] = {
    {"Mensa", 81.0f, -77.5f},
    {"Microscopium", 314.5f, -36.3f},
};
} // namespace

// Linear scan of the two entries; any other figure, including every one drawn with lines, yields
// nullopt.
std::optional<std::pair<float, float>> labelDirectionWithoutFigure(std::string_view figure) {
    for (const auto& e : kWithoutFigure)
        if (e.figure == figure) return std::pair{e.ra, e.dec};
    return std::nullopt;
}

// Returns the first exact match, so "SerpensA" and "SerpensB" both give the same name. An unknown
// header, or one differing in case or spacing, yields an empty view.
std::string_view japaneseConstellationName(std::string_view figure) {
    for (const Entry& e : kConstellations)
        if (e.figure == figure) return e.japanese;
    return {};
}

} // namespace defaults
