// Every word a player reads on a screen template comes from the message table
// in the player's language: a fixed text with letters in a template is English
// on a Chinese screen, and a key that the table lacks (or has in one language
// only) leaves the template's English or an empty label.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "config_support.h"

namespace fs = std::filesystem;

namespace {

struct MsgText {
    std::string en, ch;
};

std::map<std::string, MsgText> readMsgTable(const std::string& name) {
    std::map<std::string, MsgText> table;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((configtest::shippedAssets() + "/xmlData/" + name + ".xml").c_str())) << name;
    for (pugi::xml_node item : doc.child("Msg").children("Item"))
        table[item.attribute("id").value()] = {item.attribute("content_en").value(), item.attribute("content_ch").value()};
    return table;
}

bool isLatin(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool hasLatinLetter(const std::string& s) { return std::any_of(s.begin(), s.end(), isLatin); }

// Two Latin letters in a row make an English word ("OK", "Done"); a lone one is
// a unit or a factor that reads the same in Chinese ("0/s", "x2", "X").
bool hasWord(const std::string& s) {
    return std::adjacent_find(s.begin(), s.end(), [](char a, char b) { return isLatin(a) && isLatin(b); }) != s.end();
}

std::string nodePath(pugi::xml_node element) {
    std::string path;
    for (pugi::xml_node n = element.parent(); n && n.type() == pugi::node_element; n = n.parent())
        if (std::string(n.name()) == "object") path = std::string(n.attribute("name").value()) + (path.empty() ? "" : "/") + path;
    return path;
}

using configtest::screenTemplates;

} // namespace

TEST(TemplateTexts, BothMessageTablesAreCompleteInBothLanguages) {
    for (const char* name : {"msg", "msg_dyn"})
        for (const auto& [key, text] : readMsgTable(name)) {
            if (key == "key_empty") continue; // the blank label on purpose
            EXPECT_FALSE(text.en.empty()) << name << " " << key << " has no English";
            EXPECT_FALSE(text.ch.empty()) << name << " " << key << " has no Chinese";
            EXPECT_FALSE(text.ch == text.en && hasLatinLetter(text.ch) && text.ch != "Lv.")
                << name << " " << key << " is English in the Chinese column";
        }
}

TEST(TemplateTexts, NoTemplateShowsAFixedWord) {
    const auto msg = readMsgTable("msg");
    ASSERT_FALSE(screenTemplates().empty());
    for (const fs::path& file : screenTemplates()) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(file.c_str())) << file;
        const std::string where = file.filename().string();
        for (pugi::xpath_node x : doc.select_nodes("//Text")) {
            const pugi::xml_node text = x.node();
            std::string shown = text.attribute("text") ? text.attribute("text").value() : text.text().get();
            EXPECT_FALSE(hasWord(shown))
                << where << " " << nodePath(text) << " shows the fixed text \"" << shown << "\"; give it a message key";
        }
        for (pugi::xpath_node x : doc.select_nodes("//CustomText")) {
            const pugi::xml_node text = x.node();
            const std::string key = text.attribute("msgTextKey").value();
            const std::string preview = text.attribute("previewLanguage").value();
            EXPECT_TRUE(!preview.empty() && preview != "none")
                << where << " " << nodePath(text) << ": a widget without a preview language refuses its key";
            const auto found = msg.find(key);
            ASSERT_NE(found, msg.end()) << where << " " << nodePath(text) << ": the message table has no " << key;
        }
    }
}

// Pictures that carry words show the same English to every player; the title
// bars, badges and buttons draw their words as message texts instead.
TEST(TemplateTexts, NoTemplateShowsAWordPicture) {
    std::vector<std::string> wordPictures;
    {
        std::ifstream list(configtest::shippedAssets() + "/../tools/artgen/art.list");
        ASSERT_TRUE(list) << "tools/artgen/art.list";
        for (std::string line; std::getline(list, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::string name, kind, param;
            words >> name >> kind;
            bool spelled = false;
            while (words >> param)
                if (param.rfind("text=", 0) == 0) {
                    spelled = hasWord(param.substr(5));
                }
            if (!spelled || (kind != "label" && kind != "button" && kind != "icon")) continue;
            // "a/b_{1..5}up" stands for one picture per number.
            std::smatch range;
            if (std::regex_search(name, range, std::regex(R"(\{(\d+)\.\.(\d+)\})"))) {
                for (int i = std::stoi(range[1]); i <= std::stoi(range[2]); ++i)
                    wordPictures.push_back(range.prefix().str() + std::to_string(i) + range.suffix().str());
            } else {
                wordPictures.push_back(name);
            }
        }
    }
    for (const fs::path& file : screenTemplates()) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(file.c_str())) << file;
        for (pugi::xpath_node x : doc.select_nodes("//Image[@sprite]")) {
            const std::string sprite = x.node().attribute("sprite").value();
            EXPECT_EQ(std::find(wordPictures.begin(), wordPictures.end(), sprite), wordPictures.end())
                << file.filename().string() << " " << nodePath(x.node()) << " shows the word picture " << sprite;
        }
    }
}
