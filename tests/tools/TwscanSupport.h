// Running twscan from the tests and reading its disk list.
#ifndef FENNICK_TWSCAN_SUPPORT_H
#define FENNICK_TWSCAN_SUPPORT_H

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace twscantest {

// twscan with the arguments; its exit status and standard error where asked.
inline std::string Twscan(const std::vector<std::string>& args, int* status = nullptr,
                          std::string* errors = nullptr) {
    std::vector<std::string> argv{TWSCAN_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::Run(argv, status, std::string(), errors);
}

// "N" of the first disk diskN in `twscan disks` that match accepts, given its disk line
// and its partition lines; empty when none does.
inline std::string FindDisk(
    const std::function<bool(const std::string& disk, const std::vector<std::string>& partitions)>& match) {
    std::istringstream in(Twscan({"disks"}));
    std::vector<std::pair<std::string, std::vector<std::string>>> disks;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("disk\t", 0) == 0)
            disks.push_back({line, {}});
        else if (line.rfind("  partition\t", 0) == 0 && !disks.empty())
            disks.back().second.push_back(line);
    }
    for (const auto& d : disks)
        if (match(d.first, d.second)) return d.first.substr(9, d.first.find('\t', 5) - 9);
    return std::string();
}

// The disk of the given size in bytes.
inline std::string DiskOfSize(long long size) {
    const std::string field = "\t" + std::to_string(size) + "\t";
    return FindDisk([&](const std::string& disk, const std::vector<std::string>&) {
        return disk.find(field) != std::string::npos;
    });
}

}  // namespace twscantest

#endif
