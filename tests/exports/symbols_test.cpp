/*
 * Compares the function names declared with NORVAX_API in the public header, picked out by a
 * regex, with the defined dynamic symbols that nm prints for the built library, and reports each
 * name found on one side only.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::set<std::string> HeaderExports() {
    std::ifstream in(NORVAX_PUBLIC_HEADER_PATH);
    std::stringstream text;
    text << in.rdbuf();
    const std::string header = text.str();
    std::set<std::string> names;
    // Anchored at a line start and unable to cross a parenthesis or semicolon, so the capture is
    // the identifier directly before the parameter list.
    const std::regex declaration(R"((?:^|\n)NORVAX_API[ \t]+[^;(]*?\b([A-Za-z_]\w*)\s*\()");
    for (std::sregex_iterator it(header.begin(), header.end(), declaration), end; it != end; ++it)
        names.insert((*it)[1]);
    return names;
}

std::set<std::string> LibraryDynamicSymbols() {
    const std::string command = std::string("nm -D --defined-only '") + NORVAX_SHARED_LIBRARY + "'";
    std::set<std::string> names;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return names;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (!(fields >> address >> type >> name)) continue;
        // Version nodes are not symbols of ours.
        if (type == "A") continue;
        names.insert(name);
    }
    pclose(pipe);
    return names;
}

TEST(ExportedSymbols, AreExactlyTheHeaderDeclarations) {
    const std::set<std::string> declared = HeaderExports();
    const std::set<std::string> exported = LibraryDynamicSymbols();
    // An unreadable header and a failed nm would otherwise compare as two equal empty sets.
    ASSERT_FALSE(declared.empty());
    for (const std::string& name : declared) EXPECT_TRUE(exported.count(name)) << "declared, not exported: " << name;
    for (const std::string& name : exported) EXPECT_TRUE(declared.count(name)) << "exported, not declared: " << name;
}

}  // namespace
