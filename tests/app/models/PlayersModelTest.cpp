#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "models/PlayerModel.h"
#include "models/PlayersModel.h"

namespace {

using namespace models_test;
using app::PlayerModel;
using app::PlayersModel;

struct NameCase {
    const char* name;
    const char* forename;
    const char* surname;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class ListNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ListNames, SplitIntoForenameAndCapitalisedSurname) {
    const auto& c = GetParam();
    auto [forename, surname] = PlayersModel::splitName(c.name);
    EXPECT_EQ(forename, c.forename);
    EXPECT_EQ(surname, c.surname);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListNames,
    ::testing::Values(NameCase{"Ingrid HALVORSEN", "Ingrid", "Halvorsen"},
                      NameCase{"Anna Lena BRANDHOLM SCHMIDT", "Anna Lena", "Brandholm Schmidt"},
                      NameCase{"Mona J EKDAHL", "Mona", " Ekdahl"},
                      NameCase{"HALVORSEN Ingrid", "Ingrid", "Halvorsen"},
                      NameCase{"Anna  IVANOVIC", "Anna", " Ivanovic"},
                      NameCase{"ŁUKASIEWICZ Ana", "Ana", "Łukasiewicz"},
                      NameCase{"ÉLODIE", "", "Élodie"}, NameCase{"Ö", "", ""},
                      NameCase{"Sabine ÖZTÜRK-ŞAHIN", "Sabine", "Öztürk-şahin"},
                      NameCase{"", "", ""}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

// Letters of U+00C0 to U+00FF map by a fixed distance; these rows hold the characters at the
// edges of that rule (and beyond it) that a shortcut around the full case mapping could get
// wrong: upper cases outside the block, signs amid the letters, broken and combined characters.
INSTANTIATE_TEST_SUITE_P(
    BeyondAscii, ListNames,
    ::testing::Values(
        NameCase{"ØSTERGAARD", "", "Østergaard"}, NameCase{"þÓRA", "", "Þóra"},
        NameCase{"Ana ÅSA-ÆBLE", "Ana", "Åsa-æble"},
        NameCase{"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ", "", "Àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ"},
        NameCase{"ÉÉ", "", "Éé"}, NameCase{"ßEN ANNA", "", "SSen Anna"},
        NameCase{"ÿVES", "", "Ÿves"}, NameCase{"µLLER", "", "Μller"}, NameCase{"Xµ", "", "Xµ"},
        NameCase{"×AB ÷CD", "", "×ab ÷cd"}, NameCase{"Ana À\u00A0X", "Ana", "À\u00A0x"},
        NameCase{"A\xC3", "", "A\xEF\xBF\xBD"}, NameCase{"\xC3", "", ""},
        NameCase{"KİM", "", "Ki\u0307m"}, NameCase{"E\u0301TIENNE", "", "E\u0301tienne"},
        NameCase{"HALVORSEN-SØRENSEN12 Ingrid", "Ingrid", "Halvorsen-sørensen12"}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

TEST(PlayersModel, ReadsTheListInOrderAndRejectsAReplyWithoutIt) {
    Device device;
    auto list = PlayersModel::instance().parse(R"({"player": [
        {"api_name": "halvorsen", "api_url": "http://x/halvorsen", "country": "GER",
         "image_url": "http://x/k.jpg", "url": "http://x/k", "name": "Ingrid HALVORSEN"},
        {"api_name": 5, "country": "", "name": 3},
        "junk"]})");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->apiName, "halvorsen");
    EXPECT_EQ(list[0]->apiUrl, "http://x/halvorsen");
    EXPECT_EQ(list[0]->country, "GER");
    EXPECT_EQ(list[0]->imageUrl, "http://x/k.jpg");
    EXPECT_EQ(list[0]->url, "http://x/k");
    EXPECT_EQ(list[0]->forename, "Ingrid");
    EXPECT_EQ(list[0]->surname, "Halvorsen");
    EXPECT_FALSE(list[1]->apiName) << "a number where a text is named counts as missing";
    EXPECT_FALSE(list[1]->country);
    EXPECT_FALSE(list[1]->forename);
    EXPECT_FALSE(list[1]->surname);
    EXPECT_FALSE(list[2]->apiName);
    for (const char* bad : {R"({})", R"({"player": {}})", R"([])", R"({"player": "x"})"}) {
        EXPECT_THROW(PlayersModel::instance().parse(bad), std::runtime_error) << bad;
    }
}

const char* const DETAILS = R"({
  "fullnamelf": "Halvorsen, Ingrid",
  "personal": {"countrylong": "Germany", "countryshort": "GER", "birthdate": "04.03.1991",
               "birthplace": "Lübeck", "residence": "Flensburg", "height": "173 cm",
               "weight": "68 kg", "turnedpro": "2003", "playhand": "left",
               "privateinsights": "Likes dogs", "club": "TC Flensburg"},
  "image": {"src": "http://x/big.jpg"},
  "urls": {"homepage": "http://k.de", "wta": "http://wta/k", "facebook": "http://fb/k",
           "twitter": "http://tw/k"},
  "career": {"presentsinglerank": "6", "presentdoublerank": "150th",
             "bestsinglerank": "2", "bestsinglerankdate": "2016",
             "bestdoublerank": 20, "wtasingletitles": "12", "prizemoney": "$ 30,000,000",
             "yearsinglematcheslost": "x"},
  "biggestsuccesses": [1, 2], "fedcup": null
})";

TEST(PlayerModel, FillsTheWholeProfile) {
    Device device;
    auto player = PlayerModel::instance().parse(DETAILS);
    EXPECT_EQ(player->surname, "Halvorsen");
    EXPECT_EQ(player->forename, "Ingrid");
    EXPECT_EQ(player->countryLong, "Germany");
    EXPECT_EQ(player->country, "GER");
    EXPECT_EQ(player->birthdate, "04.03.1991");
    EXPECT_EQ(player->birthplace, "Lübeck");
    EXPECT_EQ(player->residence, "Flensburg");
    EXPECT_EQ(player->height, "173 cm");
    EXPECT_EQ(player->weight, "68 kg");
    EXPECT_EQ(player->turnedPro, 2003);
    EXPECT_EQ(player->playhand, "left");
    EXPECT_EQ(player->privateInsights, "Likes dogs");
    EXPECT_EQ(player->club, "TC Flensburg");
    EXPECT_EQ(player->imageUrl, "http://x/big.jpg");
    EXPECT_EQ(player->url, "http://k.de");
    EXPECT_EQ(player->wtaUrl, "http://wta/k");
    EXPECT_EQ(player->facebookUrl, "http://fb/k");
    EXPECT_EQ(player->twitterUrl, "http://tw/k");
    EXPECT_EQ(player->presentSingleRank, 6);
    EXPECT_EQ(player->presentDoubleRank, 150);
    EXPECT_EQ(player->bestSingleRank, 2);
    EXPECT_EQ(player->bestSingleRankDate, "2016");
    EXPECT_EQ(player->bestDoubleRank, 0) << "a count sent as a number reads 0";
    EXPECT_EQ(player->bestDoubleRankDate, "n.a.");
    EXPECT_EQ(player->wtaSingleTitles, 12);
    EXPECT_EQ(player->prizeMoney, "$ 30,000,000");
    EXPECT_EQ(player->yearPrizeMoney, "n.a.");
    EXPECT_EQ(player->yearSingleMatchesLost, 0);
    EXPECT_FALSE(player->apiName);
    EXPECT_FALSE(player->id);
}

TEST(PlayerModel, MissingGroupsTakeTheirDefaults) {
    Device device;
    auto player = PlayerModel::instance().parse(R"({"personal": "x", "career": null})");
    EXPECT_EQ(player->surname, "");
    EXPECT_EQ(player->forename, "");
    for (const auto* text :
         {&player->countryLong, &player->country, &player->birthdate, &player->birthplace,
          &player->residence, &player->height, &player->weight, &player->playhand, &player->club}) {
        EXPECT_EQ(*text, "-");
    }
    EXPECT_EQ(player->privateInsights, "");
    EXPECT_EQ(player->turnedPro, 0);
    EXPECT_EQ(player->bestSingleRankDate, "n.a.");
    EXPECT_EQ(player->bestDoubleRankDate, "n.a.");
    EXPECT_EQ(player->prizeMoney, "n.a.");
    EXPECT_EQ(player->yearPrizeMoney, "n.a.");
    EXPECT_EQ(player->presentSingleRank + player->grandSlamTitles + player->doubleMatchesWon +
                  player->yearDoubleMatchesLost + player->yearWtaDoubleTitles,
              0);
    EXPECT_FALSE(player->imageUrl);
    EXPECT_FALSE(player->url);
}

struct FullNameCase {
    const char* fullname;
    const char* surname;
    const char* forename;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const FullNameCase& c, std::ostream* os) {
    *os << c.fullname;
}

class FullNames : public ::testing::TestWithParam<FullNameCase> {};

TEST_P(FullNames, CutAtCommaBlank) {
    Device device;
    const auto& c = GetParam();
    auto player =
        PlayerModel::instance().parse(std::string(R"({"fullnamelf": ")") + c.fullname + "\"}");
    EXPECT_EQ(player->surname, c.surname);
    EXPECT_EQ(player->forename, c.forename);
}

INSTANTIATE_TEST_SUITE_P(Table, FullNames,
                         ::testing::Values(FullNameCase{"Halvorsen, Ingrid", "Halvorsen", "Ingrid"},
                                           FullNameCase{"A, B, C", "A", "B"},
                                           FullNameCase{"Halvorsen", "Halvorsen", ""},
                                           FullNameCase{"Halvorsen,Angie", "Halvorsen,Angie", ""},
                                           FullNameCase{", X", "", "X"}),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

TEST(PlayerModel, TurnedProIsTheWholeTextAsANumber) {
    Device device;
    struct Case {
        const char* text;
        int year;
    };
    for (const auto& c : {Case{"-", 0}, Case{"2003", 2003}, Case{" 1999 ", 1999}, Case{"2003a", 0},
                          Case{"1.99e3", 1990}, Case{"1e20", 1661992960}, Case{"0x7D3", 2003}}) {
        auto player = PlayerModel::instance().parse(std::string(R"({"personal": {"turnedpro": ")") +
                                                    c.text + "\"}}");
        EXPECT_EQ(player->turnedPro, c.year) << c.text;
    }
}

}  // namespace
