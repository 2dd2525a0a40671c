// A broken table stops the start-up load with one message that names the
// table, the row and the attribute, and leaves no half-filled table behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "config_support.h"
#include "data/config/GameLoader.h"
#include "engine/files.h"
#include "engine/log.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/platform/Settings.h"

using namespace zorv::Common;
using configtest::ScratchDir;

namespace {

const char* kCatHead = R"(<?xml version="1.0" encoding="utf-8"?>
<Cat>
)";

std::string catRow(const std::string& id, const std::string& cost = "200", const std::string& extra = "") {
    return "  <Item id=\"" + id + "\" name=\"c\" describ=\"d\" productSpd=\"2\" productDelta=\"5\" cost=\"" + cost +
           "\" icon=\"ui/cat/cat_0\" spinePrefab=\"Prefab/cat/cat\" exp=\"2\" loveProductSpd=\"0.4\" " +
           "loveProductCd=\"5\" travelName=\"t\" travelCubeAddWeight=\"0\"" + extra + "/>\n";
}

class LoaderErrors : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        GameBaseConfig::m_curLanguage = res_Location_ch;
        engine::Resources::setRoot(m_dir.str());
    }
    void TearDown() override { engine::Engine::reset(); }

    // Loads one cat table text and returns the logged error ("" when it loaded).
    std::string loadCats(const std::string& body) {
        m_dir.write("xmlData/cat.xml", std::string(kCatHead) + body + "</Cat>\n");
        engine::LogCapture log;
        BaseData::Table<CatData> table;
        table.insert(99, CatData{});
        if (!GameLoader::ParserCat(table)) {
            EXPECT_TRUE(table.contains(99)) << "a failed table leaves its container as it was";
            EXPECT_TRUE(log.contains(GameLoader::lastError()));
            return GameLoader::lastError();
        }
        return "";
    }
    // The cat table of one text as it loaded, or nothing when it did not.
    std::optional<BaseData::Table<CatData>> loadedCats(const std::string& body) {
        if (!loadCats(body).empty()) return std::nullopt;
        BaseData::Table<CatData> cats;
        EXPECT_TRUE(GameLoader::ParserCat(cats));
        return cats;
    }

    configtest::LoaderState m_state;
    ScratchDir m_dir{"loader"};
};

} // namespace

TEST_F(LoaderErrors, MissingAttributeNamesTableRowAndAttribute) {
    std::string row = catRow("1");
    row.replace(row.find(" cost=\"200\""), 11, "");
    EXPECT_EQ(loadCats(catRow("0") + row), "xmlData/cat, row 2 (line 4, id 1), attribute \"cost\": missing");
}

TEST_F(LoaderErrors, RepeatedIdNamesTheSecondRow) {
    EXPECT_EQ(loadCats(catRow("0") + catRow("1") + catRow("0")),
              "xmlData/cat, row 3 (line 5, id 0), attribute \"id\": repeated key 0");
}

TEST_F(LoaderErrors, BadNumbersAreRejected) {
    EXPECT_EQ(loadCats(catRow("0", "12abc")), "xmlData/cat, row 1 (line 3, id 0), attribute \"cost\": \"12abc\" is not a number");
    EXPECT_NE(loadCats(catRow("0", "")), "");        // an empty value
    EXPECT_NE(loadCats(catRow("0", "1,5")), "");     // a comma is no decimal separator
    EXPECT_NE(loadCats(catRow("0", "inf")), "");
    EXPECT_EQ(loadCats(catRow("x")), "xmlData/cat, row 1 (line 3, id x), attribute \"id\": \"x\" is not a whole number");
    EXPECT_NE(loadCats(catRow("99999999999")), ""); // out of range
    EXPECT_EQ(loadCats(catRow(" +7 ", " +2.5e2 ")), "");  // blanks and a sign are fine
    // A float attribute holds what a float can; the row's later attributes are still found.
    std::string big = catRow("0");
    big.replace(big.find("productDelta=\"5\""), 16, "productDelta=\"1e39\"");
    EXPECT_EQ(loadCats(big), "xmlData/cat, row 1 (line 3, id 0), attribute \"productDelta\": \"1e39\" is too large");
    std::string edge = catRow("0");
    edge.replace(edge.find("loveProductCd=\"5\""), 17, "loveProductCd=\"3e38\"");
    EXPECT_EQ(loadCats(edge), "");
}

TEST_F(LoaderErrors, WholeNumbersAtTheEdges) {
    struct Case {
        const char* id;
        bool loads;
        int value = 0;
    };
    // Up to nine plain digits are read on a short way, everything else in full.
    for (const Case& c :
         {Case{"2147483647", true, 2147483647}, Case{"-2147483648", true, -2147483647 - 1}, Case{"2147483648", false},
          Case{"-2147483649", false}, Case{"0007", true, 7}, Case{"+-5", false}, Case{"-+5", false}, Case{"--5", false},
          Case{"5 5", false}, Case{"- 5", false}, Case{"\t5\n", true, 5}, Case{"5,", false}, Case{"+", false},
          Case{"1e3", false}, Case{"0", true, 0}, Case{"999999999", true, 999999999},
          Case{"1000000000", true, 1000000000}, Case{"000000000012", true, 12}, Case{"12:", false}, Case{"1/", false},
          Case{"", false}, Case{" 3", true, 3}, Case{"+3", true, 3}, Case{"-3", true, -3}}) {
        SCOPED_TRACE(c.id);
        const auto cats = loadedCats(catRow(c.id));
        ASSERT_EQ(cats.has_value(), c.loads);
        if (cats) {
            EXPECT_TRUE(cats->contains(c.value));
        }
    }
}

// Plain digits in numbers and in the pieces of lists are read on a short
// way; every other spelling is read in full and gives what it gave before.
TEST_F(LoaderErrors, NumbersAndListPiecesAtTheEdges) {
    struct Number {
        const char* text;
        bool loads;
        double value = 0;
    };
    for (const Number& c :
         {Number{"0", true, 0}, Number{"0012", true, 12}, Number{"999999999999999", true, 999999999999999.0},
          Number{"1234567890123456", true, 1234567890123456.0}, Number{"12.5", true, 12.5}, Number{"1e3", true, 1000},
          Number{" 7", true, 7}, Number{"7 ", true, 7}, Number{"+7", true, 7}, Number{"12x", false}, Number{"-0", true, 0},
          Number{"1-", false}, Number{"", false}}) {
        SCOPED_TRACE(c.text);
        const auto cats = loadedCats(catRow("0", c.text));
        ASSERT_EQ(cats.has_value(), c.loads);
        if (cats) {
            EXPECT_EQ(cats->at(0).m_cost, c.value);
        }
    }
    struct List {
        const char* text;
        std::vector<int> pieces; // empty: the table does not load
    };
    for (const List& c : {List{"0", {0}}, List{"7,12,0", {7, 12, 0}}, List{"999999999,1000000000,2147483647", {999999999, 1000000000, 2147483647}},
                          List{"0007,+3, 4 ,-5", {7, 3, 4, -5}}, List{"2147483648", {}}, List{"1,", {}}, List{",1", {}},
                          List{"12a", {}}, List{"1 2", {}}, List{"1234567890123", {}}, List{"0000000000012", {12}}}) {
        SCOPED_TRACE(c.text);
        m_dir.write("xmlData/decoration.xml", std::string(R"(<Decoration>
  <Item id="0" name="n" des="d" isFurniture="true" slot="1" addition="0" cost="0" catIds=")") + c.text +
                                                  R"(" unlockIds="-1" unlockRoomType="-1" parentRoomType="0" objName="o" skinIds="0" buyIcon="b" icon="i"/>
</Decoration>)");
        BaseData::Table<DecorationData> pieces;
        engine::LogCapture log;
        ASSERT_EQ(GameLoader::ParserDecoration(pieces), !c.pieces.empty()) << GameLoader::lastError();
        if (c.pieces.empty())
            EXPECT_NE(GameLoader::lastError().find("attribute \"catIds\": piece "), std::string::npos) << GameLoader::lastError();
        else
            EXPECT_EQ(pieces.at(0).m_catIds.vector(), c.pieces);
    }
}

// Decimals are read on a short way where their digits allow it; every
// spelling gives the double the full conversion gives, bit for bit, or fails
// where it fails.
TEST(ConfigNumbers, DecimalsReadAsTheFullConversionReadsThem) {
    for (const char* text :
         {"0.1", "1.5", "-2.75", "70.4", "00.50", "-0.0", "0.000000000000001", "123456789012.345", "1234567890123.4567",
          "0.30000000000000004", "9.041637665870227", "1040000000000000", "9007199254740993", "-9007199254740993",
          "9999999999999999999", "18446744073709551616", "123456789012345678901", "1.", ".5", "-.5", "1.2.3", "1.-5",
          "-", "1e3", "2.5e-3"}) {
        SCOPED_TRACE(text);
        const std::string_view t(text);
        double want = 0;
        const auto res = std::from_chars(t.data(), t.data() + t.size(), want, std::chars_format::general);
        const bool reads = res.ec == std::errc() && res.ptr == t.data() + t.size();
        const auto doc = ConfigDocument::parse("t", std::string("<T><r v=\"") + text + "\"/></T>", "T");
        doc->forEachRow("r", [&](const ConfigRow& row) {
            if (!reads) {
                EXPECT_THROW(row.number("v"), ConfigError);
                return;
            }
            const double got = row.number("v");
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
                << got << " against " << want;
        });
    }
}

// Tabs and line breaks inside values read as spaces, the default parse's
// rule, whether or not the table holds an entity; line numbers of messages
// count every line, also one ending right after an element's name.
TEST_F(LoaderErrors, ValuesAndLinesAsTheStandardParseGivesThem) {
    for (const char* entity : {"", " &amp; co"}) {
        SCOPED_TRACE(entity);
        std::string first = catRow("0", "\n 200\t", std::string(" extra=\"x") + entity + "\"");
        first.replace(first.find("name=\"c\""), 8, "name=\"two\nlines\tand a tab\"");
        first.replace(first.find("<Item "), 6, "<Item\n   ");
        ASSERT_EQ(loadCats(first), "");
        m_dir.write("xmlData/cat.xml", std::string(kCatHead) + first + "</Cat>\n");
        BaseData::Table<CatData> cats;
        ASSERT_TRUE(GameLoader::ParserCat(cats));
        EXPECT_EQ(cats.at(0).m_name, "two lines and a tab");
        EXPECT_EQ(cats.at(0).m_cost, 200);

        std::string second = catRow("1", "a\nb");
        second.replace(second.find("<Item "), 6, "<Item\n");
        EXPECT_EQ(loadCats(first + second),
                  "xmlData/cat, row 2 (line 7, id 1), attribute \"cost\": \"a b\" is not a number");
    }
}

namespace {

// What the readers see of a text (every row with its line and attributes), or
// the error, read by the row scanner where it can and by the parser alone.
std::string readWith(const std::string& text, ConfigDocument::Parser parser, const char* root = "T") {
    try {
        return ConfigDocument::parse("t", text, root, parser)->describe();
    } catch (const ConfigError& e) {
        return std::string("error: ") + e.what();
    }
}

} // namespace

// The plain tables skip the parser's tree; they must read exactly as the
// parser reads them, and every text outside their shape goes to the parser.
TEST(RowScanner, ReadsEveryTextAsTheParserDoes) {
    const std::string decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    const char* row = "<Item id=\"1\" name=\"n\"/>";
    const std::vector<std::string> texts = {
        decl + "<T>\n  <Item id=\"0\" name=\"a b\"/>\n  <Item id='1' name=''/>\n</T>\n",
        "<T/>",
        "  <T a=\"x\">\n</T>",
        "<!-- c --><T><!-- between -->" + std::string(row) + "<!-- -- not an end --></T><!-- after -->\n",
        "<T><Item\n id\n =\n \"1\"\tname=\"x\ny\tz\" /></T>",
        "<T><Item id=\"1\"></Item><Item id=\"2\">\n </Item \n></T>",
        "<T><Item id=\"a>b<c\" x:y-z.w=\"\xc3\xa9\" \xe6\xb5\x8b=\"1\"/></T>",
        "<T><Other id=\"1\"/>" + std::string(row) + "<Item/></T>",
        "<?xml version=\"1.0\"?><T>" + std::string(row) + "</T>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><T><Item name=\"\xe9\"/></T>",
        "<?xml version=\"1.0\" encoding = \"utf-8\"?><T/>",
        "\xef\xbb\xbf<T>" + std::string(row) + "</T>",
        " <?xml version=\"1.0\"?><T/>",
        // The five named entities, next to each other, at either end of a
        // value, beside raw tabs and line breaks, in rows like the one before.
        "<T><Item id=\"1\" text=\"a &quot;b&quot; &lt;c&gt; &amp; &apos;d&apos;\"/></T>",
        "<T><Item a=\"&amp;&amp;\" b='&apos;' c=\"&quot;\" d=\"x&lt;\"/><Item a=\"&gt;y\" b='&amp;' c=\"\" d=\"&lt;\"/></T>",
        "<T><Item a=\"x\t&amp;\ny\" b=\"\tz\"/><Item a=\"\n&quot;\t\" b=\"&amp;\n\"/></T>",
        "<!-- & --><T><Item id=\"1\" name=\"&amp;lt;\"/></T>",
        "<T><Item id=\"x&amp;\"/></T>",
        // Other references and bare "&"s, and entities in texts the scanner
        // leaves to the parser anyway.
        "<T><Item a=\"&#65;&#x42;\"/></T>",
        "<T><Item a=\"&amp;\" b=\"&#10;\"/></T>",
        "<T><Item a=\"&foo;\"/></T>",
        "<T><Item a=\"&amp\"/></T>",
        "<T><Item a=\"& b\"/></T>",
        "<T><Item a=\"&lt\" b=\";\"/></T>",
        "<T><Item a=\"&QUOT;\"/></T>",
        "<T><Item a=\"&amp;\">text</Item></T>",
        "<T><Item a=\"&amp;\r\n&quot;\"/></T>",
        "<T><Item a=\"&amp;\"/><Item a=\"&lt;\"",
        // Shapes the scanner leaves to the parser, well-formed or not.
        "<T><Item id=\"1\"><x/></Item></T>",
        "<T><Item id=\"1\">text</Item></T>",
        "<T>text<Item/></T>",
        "<T>\n  \xd2Item id=\"1\"/></T>",
        "<T><![CDATA[x]]><Item/></T>",
        "<!DOCTYPE T><T/>",
        "<T><?pi x?><Item/></T>",
        "<T/><U/>",
        "<T/>tail",
        "",
        "   ",
        "<T><Item id=\"1\"/></U>",
        "<T><Item id=\"1\"></Itemx></T>",
        "<T><Item id=\"1\"b=\"2\"/></T>",
        "<T><Item id=\"1\"/ ></T>",
        "<T><Item id=1/></T>",
        "<T><Item id=\"1/></T>",
        "<T><Item id=\"1\"",
        "<T><Item",
        "<T><!-- open",
        "<T><!---></T>",
        "<Cat><Item id=\"0\"/></Cat>",
        std::string("<T><Item id=\"1\0\"/></T>", 22),
        std::string("<T><!-- \0 --></T>", 17),
        std::string("<T>\0</T>", 8),
        std::string("<T><Item id=\"1\t\0\"/></T>", 23),
        std::string("<T><Item a=\"1\" b=\"\n\"/><Item a=\"1\" b=\"\0\"/></T>", 45),
        std::string("<?xml version=\"1.0\0\"?><T/>", 26),
        std::string("<T/>\0", 5),
        std::string("<T><Item\0id=\"1\"/></T>", 21),
        "<T>\n<Item id=\"0\"\n</T>",
        // A row is read against the bytes in the same place in the row before:
        // rows that start alike and then differ in spacing, quotes, names,
        // element or number of attributes, or end in the middle.
        "<T><Item id=\"1\" name=\"a\"/><Item id=\"2\" name=\"b\" extra=\"c\"/><Item id=\"3\"/><Item id=\"4\" name=\"d\"/></T>",
        "<T><Item id=\"1\"/><Item  id=\"2\"/><Item id =\"3\"/><Item id= '4'/><Item id=\"5\"></Item><Item id=\"6\"/></T>",
        "<T><Item id=\"1\" nam=\"x\"/><Item id=\"2\" name=\"y\"/><Item id=\"3\" nam=\"z\"/><Item id=\"4\" nam=\"w\"/></T>",
        "<T><Item id=\"1\" a=\"x\"/><Other id=\"2\" a=\"y\"/><Item id=\"3\" a=\"z\"b=\"q\"/></T>",
        "<T><Item a='x\"' b=\"y\"/><Item a='x\"' b=\"y\"/><Item a=\"x'\" b=\"y\"/></T>",
        "<T><Item aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa1=\"1\" aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa22=\"2\"/><Item aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa1=\"3\" aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa23=\"4\"/></T>",
        "<T><Item aaaaaaaaaaaaaa=\"1\"/><Item aaaaaaaaaaaaaa=\"2\"/><Item aaaaaaaaaaaaab=\"3\"/></T>",
        "<T><Item id=\"1\" name=\"a\"/><Item id=\"2\" name=",
        "<T><Item id=\"1\" name=\"a\"/><Item id=\"2\" nam",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readWith(text, ConfigDocument::Parser::Fast), readWith(text, ConfigDocument::Parser::Tree));
    }
    // A table whose values hold named entities is the scanner's: it leaves
    // the values' tabs and line breaks raw, the parser's tree does not.
    EXPECT_TRUE(ConfigDocument::parse("t", "<T><Item a=\"&quot;x&quot;\"/></T>", "T")->rawWhitespace());
    EXPECT_FALSE(ConfigDocument::parse("t", "<T><Item a=\"&#34;\"/></T>", "T")->rawWhitespace());
    // The scanner looks at a value sixteen bytes at a time: its closing quote
    // and a tab, a line break or a byte of a longer character at every place in
    // and across those blocks, with the other quote inside, in a first row and
    // in a row like it, and the text ending at any point after it.
    for (std::size_t length = 0; length <= 35; ++length)
        for (std::size_t at = 0; at <= length; ++at)
            for (const char* odd : {"\t", "\n", "'", "\xe6", ""}) {
                std::string v(length, 'v');
                if (at < length) v[at] = *odd ? *odd : 'v';
                const std::string attrs = " a=\"" + v + "\" b='" + v + "'/>";
                const std::string text = "<T><Item id=\"1\"" + attrs + "<Item id=\"2\"" + attrs + "</T>";
                for (std::size_t cut : {text.size(), text.size() - 7, text.size() - 10})
                    for (const std::string& t : {text.substr(0, cut), text.substr(0, cut) + "</T>"}) {
                        SCOPED_TRACE(t);
                        EXPECT_EQ(readWith(t, ConfigDocument::Parser::Fast), readWith(t, ConfigDocument::Parser::Tree));
                    }
            }
    // Rows of many short attributes, each like the row before: the list of
    // attributes outgrows the room a text of that size is given in the
    // middle of a row read against the row before.
    {
        std::string rowAttrs;
        for (char a = 'a'; a <= 'd'; ++a)
            for (char b = 'a'; b <= 'z'; ++b) rowAttrs += std::string(" ") + a + b + "=\"" + (b == 'q' ? "x" : "") + "\"";
        std::string text = "<T>";
        for (int r = 0; r < 6; ++r) text += "<Item" + rowAttrs + "/>";
        text += "</T>";
        SCOPED_TRACE(text);
        const std::string fast = readWith(text, ConfigDocument::Parser::Fast);
        EXPECT_EQ(fast, readWith(text, ConfigDocument::Parser::Tree));
        EXPECT_EQ(std::count(fast.begin(), fast.end(), '='), 6 * 4 * 26);
    }
    // Every shipped table too.
    namespace fs = std::filesystem;
    for (const auto& dir : {fs::path(configtest::shippedAssets()) / "xmlData", fs::path(configtest::shippedAssets()) / "xmlData/en"})
        for (const auto& e : fs::directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            SCOPED_TRACE(e.path().string());
            const std::string fast = readWith(text.str(), ConfigDocument::Parser::Fast, nullptr);
            EXPECT_EQ(fast, readWith(text.str(), ConfigDocument::Parser::Tree, nullptr));
            EXPECT_NE(fast.find(" line "), std::string::npos) << fast;
        }
}

// A table's rows are counted (to size its records) as they are visited,
// whether every row has one name or not, by the scanner and by the parser.
TEST(RowScanner, CountsTheRowsItVisits) {
    struct Case {
        const char* text;
        const char* row;
        std::size_t count;
    };
    const Case cases[] = {
        {"<T><Item/><Item a=\"1\"/><Item/></T>", "Item", 3},
        {"<T><Item/><Item a=\"1\"/><Item/></T>", "Other", 0},
        {"<T><Item/><Other/><Item/></T>", "Item", 2},
        {"<T><Item/><Other/><Item/></T>", "Other", 1},
        {"<T><Item/><Itemx/><Item/></T>", "Item", 2},
        {"<T><Itemx/><Item/></T>", "Item", 1},
        {"<T><Itemx/><Item/></T>", "Itemx", 1},
        {"<T><Item/><Item/><Ite/></T>", "Ite", 1},
        {"<T/>", "Item", 0},
    };
    for (const Case& c : cases)
        for (const auto parser : {ConfigDocument::Parser::Fast, ConfigDocument::Parser::Tree}) {
            SCOPED_TRACE(std::string(c.text) + " " + c.row);
            const auto doc = ConfigDocument::parse("t", c.text, "T", parser);
            std::size_t visited = 0;
            doc->forEachRow(c.row, [&](const ConfigRow&) { ++visited; });
            EXPECT_EQ(visited, c.count);
            EXPECT_EQ(doc->rowCount(c.row), c.count);
        }
}

TEST_F(LoaderErrors, TableLevelProblems) {
    m_dir.write("xmlData/cat.xml", "<Cats></Cats>");
    BaseData::Table<CatData> table;
    EXPECT_FALSE(GameLoader::ParserCat(table));
    EXPECT_EQ(GameLoader::lastError(), "xmlData/cat: the root element is <Cats>, expected <Cat>");

    m_dir.write("xmlData/cat.xml", "<Cat>\n<Item id=\"0\"\n</Cat>");
    EXPECT_FALSE(GameLoader::ParserCat(table));
    EXPECT_NE(GameLoader::lastError().find("xmlData/cat, line "), std::string::npos);
    EXPECT_NE(GameLoader::lastError().find("not well-formed XML"), std::string::npos);

    BaseData::Table<RackData> racks;
    EXPECT_FALSE(GameLoaderBase::ParserRackData(racks));
    EXPECT_EQ(GameLoader::lastError(), "xmlData/rack: the table is missing");
}

// Tables read one after another share one text buffer: each sees its own
// text only, whether the one before was longer, broken or missing.
TEST_F(LoaderErrors, TablesReadInOneSessionSeeOnlyTheirOwnText) {
    const ConfigReadSession session;
    std::string many;
    for (int i = 0; i < 40; ++i) many += catRow(std::to_string(i));
    EXPECT_EQ(loadCats(many), "");
    BaseData::Table<CatData> cats;
    ASSERT_TRUE(GameLoader::ParserCat(cats));
    EXPECT_EQ(cats.size(), 40u);

    EXPECT_EQ(loadCats(catRow("0") + catRow("x")), "xmlData/cat, row 2 (line 4, id x), attribute \"id\": \"x\" is not a whole number");
    BaseData::Table<RackData> racks;
    EXPECT_FALSE(GameLoaderBase::ParserRackData(racks));
    EXPECT_EQ(GameLoader::lastError(), "xmlData/rack: the table is missing");

    m_dir.write("xmlData/cat.xml", std::string(kCatHead) + catRow("7") + "</Cat>\n");
    ASSERT_TRUE(GameLoader::ParserCat(cats));
    ASSERT_EQ(cats.size(), 1u);
    EXPECT_TRUE(cats.contains(7));
}

// Tables read in one session put their texts into one store, which each of
// them keeps: one table's texts stay good when the session has ended and the
// other tables are gone (ASan sees a read of freed memory otherwise).
TEST_F(LoaderErrors, TablesReadInOneSessionKeepTheirTextsAfterIt) {
    std::string many;
    for (int i = 0; i < 600; ++i) { // more texts than one block of the store holds
        std::string row = catRow(std::to_string(i));
        row.replace(row.find("name=\"c\""), 8, "name=\"cat number " + std::to_string(i) + " of many\"");
        many += row;
    }
    m_dir.write("xmlData/cat.xml", std::string(kCatHead) + many + "</Cat>\n");
    BaseData::Table<CatData> kept;
    {
        const ConfigReadSession session;
        BaseData::Table<CatData> before, after;
        ASSERT_TRUE(GameLoader::ParserCat(before));
        ASSERT_TRUE(GameLoader::ParserCat(kept));
        ASSERT_TRUE(GameLoader::ParserCat(after));
        before.clear();
    }
    ASSERT_EQ(kept.size(), 600u);
    for (const int i : {0, 299, 599}) {
        EXPECT_EQ(kept.at(i).m_name, "cat number " + std::to_string(i) + " of many");
        EXPECT_EQ(kept.at(i).m_icon, "ui/cat/cat_0");
    }
}

TEST_F(LoaderErrors, AttributeKindsFollowTheirRules) {
    m_dir.write("xmlData/decoration.xml", R"(<Decoration>
  <Item id="0" name="n" des="d" isFurniture="1" slot="1" addition="0" cost="0" catIds="0" unlockIds="-1" unlockRoomType="-1" parentRoomType="0" objName="o" skinIds="0" buyIcon="b" icon="i"/>
</Decoration>)");
    BaseData::Table<DecorationData> pieces;
    EXPECT_FALSE(GameLoader::ParserDecoration(pieces)); // "1" is no bool
    EXPECT_NE(GameLoader::lastError().find("attribute \"isFurniture\": \"1\" is neither true nor false"), std::string::npos);

    m_dir.write("xmlData/decoration.xml", R"(<Decoration>
  <Item id="0" name="n" des="d" isFurniture="TRUE" slot="1" addition="0" cost="0" catIds="0,,2" unlockIds="-1" unlockRoomType="-1" parentRoomType="0" objName="o" skinIds="0" buyIcon="b" icon="i"/>
</Decoration>)");
    EXPECT_FALSE(GameLoader::ParserDecoration(pieces)); // an empty piece of a list
    EXPECT_NE(GameLoader::lastError().find("attribute \"catIds\": piece 2 \"\" is not a whole number"), std::string::npos);

    m_dir.write("xmlData/decoration.xml", R"(<Decoration>
  <Item id="0" name="n" des="d" isFurniture="TRUE" slot="1" addition="0" cost="0" catIds="0, 2" unlockIds="-1" unlockRoomType="7" parentRoomType="0" objName="o" skinIds="0" buyIcon="b" icon="i"/>
</Decoration>)");
    EXPECT_FALSE(GameLoader::ParserDecoration(pieces)); // no room 7
    EXPECT_NE(GameLoader::lastError().find("attribute \"unlockRoomType\": value 7 is outside -1..4"), std::string::npos);

    m_dir.write("xmlData/rack.xml", R"(<Rack>
  <Item id="0" prefab="p" type="1" stair="2" name="n" icon="i"/>
  <Item id="1" prefab="p" type="1" stair="1" name="n" icon="i"/>
</Rack>)");
    BaseData::Table<RackData> racks;
    ASSERT_TRUE(GameLoaderBase::ParserRackData(racks));
    EXPECT_FALSE(racks.at(0).m_hasStair); // only 1 means a stair
    EXPECT_TRUE(racks.at(1).m_hasStair);
}

TEST_F(LoaderErrors, ShortColourMarkerIsALoadError) {
    m_dir.write("xmlData/travelCollect.xml", R"(<Collect>
  <Item id="0" des="a #color=ff00ff#word#/color#" imgName="p"/>
  <Item id="1" des="cut #color=ff0" imgName="p"/>
</Collect>)");
    BaseData::Table<TravelCollectData> pictures;
    EXPECT_FALSE(GameLoader::ParserTravelCollect(pictures));
    EXPECT_EQ(GameLoader::lastError(), "xmlData/travelCollect, row 2 (line 3, id 1), attribute \"des\": a \"#color=\" "
                                       "marker has fewer than 7 characters after it");
}

TEST_F(LoaderErrors, PropTypesAreOnePerRow) {
    m_dir.write("xmlData/prop.xml", R"(<prop>
  <Item id="0" name="a" des="d" icon="i" value="2" type="0" time="600" price="50" paytype="1" gamemode="0"/>
  <Item id="1" name="b" des="d" icon="i" value="2" type="0" time="600" price="50" paytype="1" gamemode="0"/>
</prop>)");
    BaseData::Table<Prop> byId;
    zorv::Common::ConfigTable<Prop_type, Prop> byType;
    EXPECT_FALSE(GameLoader::ParserProp(byId, byType));
    EXPECT_EQ(GameLoader::lastError(), "xmlData/prop, row 2 (line 3, id 1), attribute \"type\": repeated key 0");
    EXPECT_TRUE(byId.empty() && byType.empty());
}

TEST_F(LoaderErrors, AccessoryOfAnUnknownCatIsALoadError) {
    m_dir.write("xmlData/ornament.xml", R"(<Msg>
  <Item id="0" name="n" icon="i" pos="0" quality="0" cat="5" goldRate="1" loveRate="1" addLevelRate="1" addLoveRate="1" m_catTex="t"/>
</Msg>)");
    BaseData::m_catDatas.clear();
    BaseData::Table<ornamentData> accessories;
    EXPECT_FALSE(GameLoader::ParserOrnament(accessories));
    EXPECT_NE(GameLoader::lastError().find("attribute \"cat\": cat 5 is not in the cat table"), std::string::npos);
}

TEST_F(LoaderErrors, AchievementIdsMustFitOneByte) {
    m_dir.write("xmlData/achievement.xml", R"(<Msg>
  <Item id="300" name="n" icon="a" des="d" showPage="0" achType="0" tarVal="5" reward="1"/>
</Msg>)");
    BaseData::Table<achieveDate> achievements;
    EXPECT_FALSE(GameLoader::ParserAchieveData(achievements));
    EXPECT_NE(GameLoader::lastError().find("achievement ids must lie in 0..255"), std::string::npos);
}

TEST_F(LoaderErrors, MessageTablesNeedTheLanguageButMayBeMissing) {
    GameLoader::MsgTable texts;
    texts.insert("old", "kept?");
    EXPECT_TRUE(GameLoader::ParserMsg(texts, "xmlData/msg", res_Location_en)); // no file: empty, no error
    EXPECT_TRUE(texts.empty());

    m_dir.write("xmlData/msg.xml", R"(<Msg>
  <Item id="a" content_ch="甲" content_en="A"/>
  <Item id="b" content_ch="乙"/>
</Msg>)");
    EXPECT_TRUE(GameLoader::ParserMsg(texts, "xmlData/msg", res_Location_ch));
    EXPECT_EQ(texts.at("b"), "乙");
    EXPECT_FALSE(GameLoader::ParserMsg(texts, "xmlData/msg", res_Location_en));
    EXPECT_EQ(GameLoader::lastError(), "xmlData/msg, row 2 (line 3, id b), attribute \"content_en\": missing");

    std::vector<GameLoader::MsgTable> all;
    ASSERT_TRUE(GameLoader::ParserAllLanguageMsg(all, "xmlData/msg"));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].at("a"), "A");
    EXPECT_EQ(all[0].at("b"), ""); // no English text: empty
    EXPECT_EQ(all[1].at("a"), ""); // no traditional texts at all
    EXPECT_EQ(all[2].at("b"), "乙");
}

TEST_F(LoaderErrors, EnglishTablesComeFromTheirFolder) {
    m_dir.write("xmlData/en/cat.xml", std::string(kCatHead) + catRow("0") + "</Cat>");
    GameBaseConfig::m_curLanguage = res_Location_en;
    BaseData::Table<CatData> cats;
    EXPECT_TRUE(GameLoader::ParserCat(cats));
    GameBaseConfig::m_curLanguage = res_Location_cht; // not English: the base table, which is missing here
    EXPECT_FALSE(GameLoader::ParserCat(cats));
    EXPECT_EQ(GameLoader::lastError(), "xmlData/cat: the table is missing");
}

TEST_F(LoaderErrors, TravelPlaceBoxTimeIsAThirdOfTheJourney) {
    m_dir.write("xmlData/travelPlace.xml", R"(<Place>
  <Item id="0" name="a" des="d" needNum="1" needTime="100" rewardNum="1,1,1" imgName="i" chapterType="0" unlockId="-1" rewardType="1,5,9" rewardWeight="1,1,1" spineName="s" eventId="0"/>
  <Item id="1" name="a" des="d" needNum="1" needTime="10" rewardNum="1,1,1" imgName="i" chapterType="0" unlockId="-1" rewardType="1,5,9" rewardWeight="1,1,1" spineName="s" eventId="0"/>
  <Item id="2" name="a" des="d" needNum="1" needTime="2" rewardNum="1,1,1" imgName="i" chapterType="0" unlockId="-1" rewardType="1,5,9" rewardWeight="1,1,1" spineName="s" eventId="0"/>
</Place>)");
    BaseData::Table<TravelPlaceData> places;
    ASSERT_TRUE(GameLoader::ParserTravelPlace(places));
    EXPECT_EQ(places.at(0).m_boxTime, 33);
    EXPECT_EQ(places.at(1).m_boxTime, 3);
    EXPECT_EQ(places.at(2).m_boxTime, 0);
    EXPECT_EQ(places.at(0).m_cinemaNum, 0);
}

// The whole start-up load with one broken table late in the order.
class StartupLoad : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        // A copy of the shipped tables in which the test breaks one.
        std::filesystem::copy(configtest::shippedAssets() + "/xmlData", m_assets.path() / "xmlData",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(configtest::shippedAssets() + "/CatSpineData.xml", m_assets.path() / "CatSpineData.xml");
        engine::Resources::setRoot(m_assets.str());
        engine::Application::setPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Application::setSystemLanguage(engine::SystemLanguage::English);
        engine::Application::setPersistentDataPath((m_private.path() / "save").string());
        engine::Application::setStreamingAssetsPath(m_assets.str() + "/StreamingAssets");
        GameLoader::hooks.loadPlayerData = [this] { ++m_playerLoads; };
        GameLoader::hooks.setBackgroundMusic = [this](const std::string& m) { m_music = m; };
        GameLoader::hooks.startAds = [this] { m_adKey = GameLoader::AdMediationAppKey(); };
    }
    void TearDown() override { engine::Engine::reset(); }

    configtest::LoaderState m_state;
    ScratchDir m_assets{"startup-assets"};
    ScratchDir m_private{"startup-private"};
    int m_playerLoads = 0;
    std::string m_music, m_adKey;
};

TEST_F(StartupLoad, RunsEveryStepInOrder) {
    ASSERT_TRUE(GameLoader::initData());
    EXPECT_TRUE(zorv::Global::m_initRes);
    EXPECT_EQ(GameBaseConfig::m_curLanguage, res_Location_en);
    EXPECT_EQ(GameBaseConfig::m_runingMode, Game_RuningMode_Release);
    // Our desktop and headless platforms keep the save file in the private folder.
    EXPECT_EQ(zorv::Global::mWritePath, (m_private.path() / "save").string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(m_private.path() / "save"));
    EXPECT_EQ(zorv::Global::StreamingAssetsPath, m_assets.str() + "/StreamingAssets/");
    for (const std::string* key : {&BaseData::BROADCAST_PauchesComplete, &GameData::BROADCAST_HIDE_HAND,
                                   &BaseData::BROADCAST_Notify_Rackmodify, &GameData::BROADCAST_ADDLOVE})
        EXPECT_TRUE(zorv::BroadcastCenter::isRegistered(*key)) << *key;
    EXPECT_EQ(m_playerLoads, 1);
    EXPECT_EQ(m_music, "bgm01");
    EXPECT_EQ(m_adKey, zorv::Settings::get(zorv::Settings::AdsAppKeyAndroid));
    EXPECT_FALSE(GameData::m_cubeShopData.empty()); // the last table
}

TEST_F(StartupLoad, ChineseSystemsReadTheBaseTables) {
    engine::Application::setSystemLanguage(engine::SystemLanguage::ChineseTraditional);
    ASSERT_TRUE(GameLoader::initData());
    EXPECT_EQ(GameBaseConfig::m_curLanguage, res_Location_ch);
    EXPECT_EQ(GameData::m_catDatas.at(0).m_name, "小虎斑");
    EXPECT_EQ(GameData::getMsgByKey("key_diamond"), "钻石");
}

TEST_F(StartupLoad, ABrokenTableStopsTheLoadAndEmptiesEveryTable) {
    // Row 2 of the English event table loses its title.
    std::ifstream in(m_assets.path() / "xmlData/en/event.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string broken = text.str();
    const auto second = broken.find("<Item", broken.find("<Item") + 1);
    const auto title = broken.find(" title=", second);
    broken.erase(title, broken.find("/>", title) - title);
    in.close();
    std::ofstream(m_assets.path() / "xmlData/en/event.xml") << broken;

    engine::LogCapture log;
    EXPECT_FALSE(GameLoader::initData());
    EXPECT_TRUE(log.contains("xmlData/en/event, row 2 (line 4, id 1), attribute \"title\": missing"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2u); // the table error and the stop
    EXPECT_TRUE(GameData::m_catDatas.empty());
    EXPECT_TRUE(GameData::m_msg.empty());
    EXPECT_TRUE(GameData::m_travelPlaceDatas.empty());
    EXPECT_TRUE(GameData::m_cubeShopData.empty());
    EXPECT_EQ(m_playerLoads, 0) << "the player's state is not loaded over broken tables";
    EXPECT_TRUE(m_music.empty());
    EXPECT_TRUE(m_adKey.empty());
}

// The number of cat levels is the cat table's: a level added to the table
// (in both languages) is a level of the game, with no count to raise by hand.
TEST_F(StartupLoad, TheCatLevelsAreTheCatTableRows) {
    ASSERT_TRUE(GameLoader::initData()) << GameLoader::lastError();
    const int shipped = GameData::m_catDatas.count();
    EXPECT_EQ(zorv::Global::m_catTypeNum, shipped);
    const std::string id = std::to_string(shipped);
    for (const char* table : {"xmlData/cat.xml", "xmlData/en/cat.xml"}) {
        std::ifstream in(m_assets.path() / table);
        std::stringstream text;
        text << in.rdbuf();
        std::string cats = text.str();
        in.close();
        const auto end = cats.rfind("</Cat>");
        ASSERT_NE(end, std::string::npos) << table;
        cats.insert(end, "  <Item id=\"" + id + "\" name=\"Extra\" describ=\"-\" productSpd=\"1\" productDelta=\"5\" "
                         "cost=\"1\" icon=\"ui/cat/cat_" + id + "\" spinePrefab=\"Prefab/cat/cat\" exp=\"1\" "
                         "loveProductSpd=\"1\" loveProductCd=\"5\" travelName=\"Extra\" travelCubeAddWeight=\"1\"/>\n");
        std::ofstream(m_assets.path() / table) << cats;
    }
    ASSERT_TRUE(GameLoader::initData()) << GameLoader::lastError();
    EXPECT_EQ(zorv::Global::m_catTypeNum, shipped + 1);
    EXPECT_EQ(GameData::m_catDatas.at(shipped).m_name, "Extra");
}

TEST_F(StartupLoad, EveryPlatformGetsBothFolders) {
    for (auto p : {engine::RuntimePlatform::Android, engine::RuntimePlatform::IPhonePlayer,
                   engine::RuntimePlatform::WindowsPlayer, engine::RuntimePlatform::OSXPlayer,
                   engine::RuntimePlatform::LinuxPlayer, engine::RuntimePlatform::LinuxEditor}) {
        zorv::Global::mWritePath.clear();
        zorv::Global::StreamingAssetsPath.clear();
        engine::Application::setPlatform(p);
        ASSERT_TRUE(GameLoader::initData());
        EXPECT_EQ(zorv::Global::mWritePath, (m_private.path() / "save").string() + "/");
        EXPECT_EQ(zorv::Global::StreamingAssetsPath, m_assets.str() + "/StreamingAssets/");
    }
}

// Prices, amounts, counts and weights below 0 are of no use to any game: the
// row that holds one stops the load, naming the table, the row and the attribute.
TEST_F(LoaderErrors, NegativePricesAmountsAndCountsStopTheLoad) {
    struct Case {
        const char* table;
        const char* text;
        bool (*load)();
        const char* error; // "" loads
    };
    const Case cases[] = {
        {"cat", "<Cat>\n" R"(  <Item id="0" name="c" describ="d" productSpd="2" productDelta="5" cost="-200" icon="i" spinePrefab="p" exp="2" loveProductSpd="0.4" loveProductCd="5" travelName="t" travelCubeAddWeight="0"/>)" "\n</Cat>",
         [] { BaseData::Table<CatData> t; return GameLoader::ParserCat(t); },
         "xmlData/cat, row 1 (line 2, id 0), attribute \"cost\": -200 is below 0, and a price cannot be"},
        {"cat", "<Cat>\n" R"(  <Item id="0" name="c" describ="d" productSpd="2" productDelta="5" cost="0" icon="i" spinePrefab="p" exp="0" loveProductSpd="0" loveProductCd="5" travelName="t" travelCubeAddWeight="0"/>)" "\n</Cat>",
         [] { BaseData::Table<CatData> t; return GameLoader::ParserCat(t); }, ""},
        {"recharge", "<Recharge>\n" R"(  <Item id="1" name="n" des="d" type="0" icon="i" price="99" getIds="0" getTypes="2" getNums="-60" key="k" isDouble="false" presentNum="0"/>)" "\n</Recharge>",
         [] { BaseData::Table<RechargeData> t; return GameLoader::ParserRecharge(t); },
         "xmlData/recharge, row 1 (line 2, id 1), attribute \"getNums\": piece 1 is -60, below 0, and an amount granted cannot be"},
        {"recharge", "<Recharge>\n" R"(  <Item id="1" name="n" des="d" type="0" icon="i" price="-1" getIds="0" getTypes="2" getNums="60" key="k" isDouble="false" presentNum="0"/>)" "\n</Recharge>",
         [] { BaseData::Table<RechargeData> t; return GameLoader::ParserRecharge(t); },
         "xmlData/recharge, row 1 (line 2, id 1), attribute \"price\": -1 is below 0, and a price cannot be"},
        {"prop", "<prop>\n" R"(  <Item id="0" name="a" des="d" icon="i" value="2" type="0" time="600" price="-50" paytype="1" gamemode="0"/>)" "\n</prop>",
         [] { BaseData::Table<Prop> a; ConfigTable<Prop_type, Prop> b; return GameLoader::ParserProp(a, b); },
         "xmlData/prop, row 1 (line 2, id 0), attribute \"price\": -50 is below 0, and a price cannot be"},
        {"item", "<Msg>\n" R"(  <Item id="3" name="n" des="d" icon="i" rewType="1,2" rewId="0,0" rewNum="10,-5"/>)" "\n</Msg>",
         [] { BaseData::Table<ItemData> t; return GameLoader::ParserItem(t); },
         "xmlData/item, row 1 (line 2, id 3), attribute \"rewNum\": piece 2 is -5, below 0, and an amount granted cannot be"},
        {"rewardPool", "<Reward>\n" R"(  <Item id="4" name="n" des="d" parentType="0" rewardId="0" rewardType="1" rewardNum="-3" weight="5"/>)" "\n</Reward>",
         [] { BaseData::Table<RewardItemData> t; return GameLoader::ParserRewardPool(t); },
         "xmlData/rewardPool, row 1 (line 2, id 4), attribute \"rewardNum\": -3 is below 0, and an amount granted cannot be"},
        {"cubeshop", "<cubeshop>\n" R"(  <Item id="2" type="1" typeTowardsId="0" cubeValue="-10"/>)" "\n</cubeshop>",
         [] { BaseData::Table<CubeShopData> t; return GameLoader::ParserCubeShop(t); },
         "xmlData/cubeshop, row 1 (line 2, id 2), attribute \"cubeValue\": -10 is below 0, and a price cannot be"},
        {"decorationSkin", "<Skin>\n" R"(  <Item id="5" name="n" des="d" addition="0" cost="-1" imgName="m" icon="i"/>)" "\n</Skin>",
         [] { BaseData::Table<DecorationSkilData> t; return GameLoader::ParserDecorationSkin(t); },
         "xmlData/decorationSkin, row 1 (line 2, id 5), attribute \"cost\": -1 is below 0, and a price cannot be"},
        {"travelPlace", "<Place>\n" R"(  <Item id="0" name="a" des="d" needNum="-1" needTime="2" rewardNum="1,1,1" imgName="i" chapterType="0" unlockId="-1" rewardType="1,5,9" rewardWeight="1,1,1" spineName="s" eventId="0"/>)" "\n</Place>",
         [] { BaseData::Table<TravelPlaceData> t; return GameLoader::ParserTravelPlace(t); },
         "xmlData/travelPlace, row 1 (line 2, id 0), attribute \"needNum\": -1 is below 0, and a count cannot be"},
        {"GiftValue&CD", "<Gift>\n" R"(  <Cat level="1" goldNum="-2.5" giftCD="30"/>)" "\n</Gift>",
         [] { BaseData::Table<FlyFishGoinData> t; return GameLoader::ParserFlyFish(t); },
         "xmlData/GiftValue&CD, row 1 (line 2, level 1), attribute \"goldNum\": -2.5 is below 0, and an amount granted cannot be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_dir.write(std::string("xmlData/") + c.table + ".xml", c.text);
        engine::LogCapture quiet;
        EXPECT_EQ(c.load(), !*c.error);
        if (*c.error) {
            EXPECT_EQ(GameLoader::lastError(), c.error);
        }
    }
}

// A file that holds a second XML document after the table's is not the
// table: the parser would read the first and drop the rest without a word.
TEST_F(LoaderErrors, ASecondDocumentInOneFileStopsTheLoad) {
    const std::string cats = std::string(kCatHead) + catRow("0") + "</Cat>\n";
    // The line of the second root element (after a second declaration in the first case).
    for (const auto& [text, error] : std::initializer_list<std::pair<std::string, std::string>>{
             {cats + cats, "xmlData/cat, line 6: a second XML document <Cat> follows the table's (one document per file)"},
             {cats + "<Cat>\n" + catRow("1") + "</Cat>\n", "xmlData/cat, line 5: a second XML document <Cat> follows"},
             {cats + "<Other/>\n", "xmlData/cat, line 5: a second XML document <Other> follows"}}) {
        SCOPED_TRACE(text);
        m_dir.write("xmlData/cat.xml", text);
        engine::LogCapture quiet;
        BaseData::Table<CatData> table;
        EXPECT_FALSE(GameLoader::ParserCat(table));
        EXPECT_EQ(GameLoader::lastError().rfind(error, 0), 0u) << GameLoader::lastError();
        EXPECT_FALSE(GameLoader::lastErrorUnreadable());
    }
    m_dir.write("xmlData/cat.xml", cats + "<!-- a comment after the table is fine -->\n");
    BaseData::Table<CatData> table;
    EXPECT_TRUE(GameLoader::ParserCat(table));
}

// A table that is there but cannot be read (no file handle left, a disk
// error, no permission) is tried again, as the save is; only a read that
// keeps failing stops the load, and it is told as unreadable, not damaged.
TEST_F(StartupLoad, ATableReadThatFailsIsTriedAgainBeforeTheLoadStops) {
    const std::string cat = (m_assets.path() / "xmlData/en/cat.xml").string();
    struct Case {
        int error;
        int failures; // how many attempts at the file fail
        bool loads;
    };
    for (const Case& c : {Case{EMFILE, 1, true}, Case{EIO, 2, true}, Case{EACCES, 1000, false}, Case{EIO, 1000, false}}) {
        SCOPED_TRACE(std::to_string(c.error) + " x" + std::to_string(c.failures));
        int failed = 0;
        engine::Files::setReadFaultHook([&](const std::string& path, engine::Files::ReadStep step) {
            if (path != cat || step != engine::Files::ReadStep::Open || failed == c.failures) return 0;
            ++failed;
            return c.error;
        });
        engine::LogCapture log;
        m_playerLoads = 0;
        EXPECT_EQ(GameLoader::initData(), c.loads);
        engine::Files::setReadFaultHook(nullptr);
        EXPECT_EQ(m_playerLoads, c.loads ? 1 : 0);
        if (c.loads) {
            EXPECT_FALSE(GameData::m_catDatas.empty());
            continue;
        }
        EXPECT_EQ(failed, 3) << "three attempts in all";
        EXPECT_EQ(GameLoader::lastError().rfind("xmlData/en/cat: the table could not be read (cannot open " + cat, 0), 0u)
            << GameLoader::lastError();
        EXPECT_TRUE(GameLoader::lastErrorUnreadable());
        EXPECT_TRUE(GameData::m_catDatas.empty());
    }
    // A damaged table is not called unreadable.
    std::ofstream(cat) << "<Cat><Item id=\"x\"/></Cat>";
    EXPECT_FALSE(GameLoader::initData());
    EXPECT_FALSE(GameLoader::lastErrorUnreadable());
}
