#include "engine/core/ContentDuplicates.hpp"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace gb {
namespace {

/// A subtree's text as met in the files: which files hold it and its size.
struct Met {
    std::set<std::string> files;
    size_t bytes = 0;
};

/// The compact canonical texts of `j` and of every object and list inside it, each once per
/// file, with their sizes; returns the text of `j`.
std::string Collect(const Json& j, const std::string& file, std::unordered_map<std::string, Met>& met) {
    std::string text = j.dump();
    if (j.is_structured() && text.size() > ContentDuplicates::kMinBytes) {
        Met& m = met[text];
        m.files.insert(file);
        m.bytes = text.size();
        for (const Json& v : j) Collect(v, file, met);
    }
    return text;
}

/// Counts the outermost subtrees of `j` that stand in more than one file.
void Count(const Json& j, const std::string& file, const std::unordered_map<std::string, Met>& met,
           ContentDuplicates::Report& report, std::set<std::string>& counted) {
    if (!j.is_structured()) return;
    const std::string text = j.dump();
    if (text.size() <= ContentDuplicates::kMinBytes) return;
    const Met& m = met.at(text);
    if (m.files.size() > 1) {
        report.duplicateBytes += m.bytes;
        report.byFile[file] += m.bytes;
        if (counted.insert(text).second) {
            report.blocks.push_back({m.bytes, text.substr(0, 120), std::vector<std::string>(m.files.begin(), m.files.end())});
        }
        return;
    }
    for (const Json& v : j) Count(v, file, met, report, counted);
}

}  // namespace

ContentDuplicates::Report ContentDuplicates::Measure(const std::map<std::string, Json>& files) {
    std::unordered_map<std::string, Met> met;
    Report report;
    for (const auto& [name, json] : files) report.totalBytes += Collect(json, name, met).size();
    std::set<std::string> counted;
    for (const auto& [name, json] : files) Count(json, name, met, report, counted);
    std::stable_sort(report.blocks.begin(), report.blocks.end(),
                     [](const Report::Block& a, const Report::Block& b) { return a.bytes > b.bytes; });
    return report;
}

}  // namespace gb
