// The compact parts of found-file records and of the scanner base's duplicate index,
// and the FAT read through its page cache: each must give exactly what the plain form
// gave.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "DiskIO.h"
#include "FileInfo.h"
#include "FileSystem/FAT/FatOffsetSet.h"
#include "FileSystem/FAT/FatTable.h"
#include "FileSystem/FoundFileTable.h"
#include "TestSupport.h"

namespace {

TEST(CompactText, ShortAndLongTextsAndSelfAssignment) {
    CFileInfo record;
    EXPECT_STREQ(record.GetFileNameA(), "");
    const std::string cases[] = {"", "a", std::string(22, 'x'), std::string(23, 'y'), std::string(24, 'z'),
                                 std::string(300, 'w'), "name.txt"};
    for (const std::string& text : cases) {
        record.SetFileNameA(text.c_str());
        EXPECT_EQ(record.GetFileNameA(), text) << text.size();
        // A record renamed to (a part of) its own name.
        record.SetFileNameA(record.GetFileNameA());
        EXPECT_EQ(record.GetFileNameA(), text) << text.size();
        if (text.size() > 2) {
            record.SetFileNameA(record.GetFileNameA() + 2);
            EXPECT_EQ(record.GetFileNameA(), text.substr(2)) << text.size();
        }
    }
    record.SetFileNameA(nullptr);   // leaves the name as it is
    EXPECT_STREQ(record.GetFileNameA(), "me.txt");
}

TEST(SharedText, OneCopyPerPathGoneWithItsLastRecord) {
    const size_t before = CSharedText::PoolSize();
    const std::string path = "VOL/one folder/" + std::string(40, 'p');
    {
        std::vector<std::unique_ptr<CFileInfo>> records;
        for (int i = 0; i < 100; ++i) {
            records.emplace_back(new CFileInfo());
            records.back()->SetPathA(path.c_str());
        }
        EXPECT_EQ(CSharedText::PoolSize(), before + 1);
        EXPECT_EQ(records[0]->GetPathA(), records[99]->GetPathA());   // the same copy
        records[5]->SetPathA("VOL/other");
        EXPECT_EQ(CSharedText::PoolSize(), before + 2);
        EXPECT_STREQ(records[5]->GetPathA(), "VOL/other");
        EXPECT_EQ(records[6]->GetPathA(), path);
        records[6]->SetPathA("");
        EXPECT_STREQ(records[6]->GetPathA(), "");
        records[7]->SetPathA(records[7]->GetPathA());
        EXPECT_EQ(records[7]->GetPathA(), path);
    }
    EXPECT_EQ(CSharedText::PoolSize(), before);
}

CFileInfo* Record(const std::string& name, long long size, unsigned long long position) {
    CFileInfo* file = new CFileInfo();
    file->SetFileNameA(name.c_str());
    file->SetSize(size);
    file->SetFileOffset(position);
    return file;
}

TEST(FoundFileTable, ExactKeysThroughGrowthAndRemoval) {
    std::vector<std::unique_ptr<CFileInfo>> owned;
    CFoundFileTable table;
    const int count = 5000;
    for (int i = 0; i < count; ++i) {
        owned.emplace_back(Record("f" + std::to_string(i % 97), i / 97, static_cast<unsigned long long>(i % 13)));
        // Name, size and position together make the key; (i % 97, i / 97) is unique.
        EXPECT_EQ(table.Insert(owned.back().get()), nullptr) << i;
    }
    EXPECT_EQ(table.Size(), static_cast<size_t>(count));
    // Each field tells records apart; equal fields find the held one.
    std::unique_ptr<CFileInfo> same(Record("f5", 0, 5));
    EXPECT_EQ(table.Find(same.get()), owned[5].get());
    for (CFileInfo* other : {Record("f5x", 0, 5), Record("f5", 1000, 5), Record("f5", 0, 6)}) {
        EXPECT_EQ(table.Find(other), nullptr);
        delete other;
    }
    // Removing every other record in a shuffled order keeps the rest findable.
    std::vector<int> order;
    for (int i = 0; i < count; i += 2) order.push_back(i);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (int i : order) ASSERT_TRUE(table.Remove(owned[static_cast<size_t>(i)].get())) << i;
    EXPECT_FALSE(table.Remove(owned[0].get()));
    EXPECT_EQ(table.Size(), static_cast<size_t>(count / 2));
    for (int i = 0; i < count; ++i) {
        CFileInfo* found = table.Find(owned[static_cast<size_t>(i)].get());
        EXPECT_EQ(found, i % 2 == 0 ? nullptr : owned[static_cast<size_t>(i)].get()) << i;
    }
    // A record renamed after it was added can still be removed.
    owned[1]->SetFileNameA("renamed");
    EXPECT_TRUE(table.Remove(owned[1].get()));
    // An equal record takes the place of the held one, which is handed back.
    std::unique_ptr<CFileInfo> twin(Record("f3", 0, 3));
    EXPECT_EQ(table.Insert(twin.get()), owned[3].get());
    EXPECT_EQ(table.Find(owned[3].get()), twin.get());
    size_t seen = 0;
    table.ForEach([&](CFileInfo*) { ++seen; });
    EXPECT_EQ(seen, table.Size());
    table.Clear();
    EXPECT_TRUE(table.Empty());
    EXPECT_EQ(table.Find(twin.get()), nullptr);
}

// A FAT32 table of 40,000 entries on a file: chains, free and used entries, and reads
// that go through many more pages than the cache holds.
TEST(FatTable, EntriesUseAndFreeSearchMatchTheTable) {
    testsupport::TempDir tmp;
    const std::string path = tmp.file("fat.bin");
    const uint32_t entries = 40000;
    const uint64_t start = 8192;
    std::vector<uint32_t> values(entries);
    std::mt19937 random(3);
    for (uint32_t c = 0; c < entries; ++c) {
        const uint32_t pick = random() % 6;
        values[c] = pick == 0 ? 0 : pick == 1 ? 0x0FFFFFFF : pick == 2 ? 0x0FFFFFF7 : pick == 3 ? 1
                  : pick == 4 ? c + 1 : random() % entries;
    }
    for (uint32_t c = 20000; c < 20200; ++c) values[c] = 0x0FFFFFF8;   // a long run in use
    {
        // The device goes on past the table, as a volume does.
        std::vector<unsigned char> bytes(start + entries * 4 + 4096, 0xAB);
        for (uint32_t c = 0; c < entries; ++c)
            for (int i = 0; i < 4; ++i) bytes[start + c * 4 + i] = static_cast<unsigned char>(values[c] >> (8 * i));
        FILE* f = fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        fclose(f);
    }
    CDiskIO io;
    ASSERT_EQ(io.Open(path.c_str(), 0), 0);
    CFatTable fat;
    ASSERT_TRUE(fat.Load(&io, {start}, entries * 4ull, 4));
    EXPECT_EQ(fat.Entries(), entries);
    uint64_t used = 0;
    for (uint32_t c = 0; c < entries; ++c) {
        ASSERT_EQ(fat.Entry(c, 7), values[c]) << c;
        ASSERT_EQ(fat.InUse(c, true), CFatTable::ValueInUse(values[c], 4)) << c;
        if (CFatTable::ValueInUse(values[c], 4)) ++used;
    }
    // Backwards too, so that every page is read again.
    for (uint32_t c = entries; c-- > 0;) ASSERT_EQ(fat.Entry(c, 7), values[c]) << c;
    EXPECT_EQ(fat.Entry(entries, 7), 7u);
    EXPECT_TRUE(fat.InUse(entries + 5, true));
    EXPECT_EQ(fat.CountInUse(entries + 10), used + 10);
    for (uint32_t from : {0u, 63u, 64u, 19990u, 20000u, 39990u}) {
        uint32_t expect = entries + 100;
        for (uint32_t c = from; c < entries; ++c)
            if (!CFatTable::ValueInUse(values[c], 4)) {
                expect = c;
                break;
            }
        EXPECT_EQ(fat.FirstFree(from, entries + 100), expect) << from;
    }
    EXPECT_EQ(fat.FirstFree(20001, 20150), 20150u);   // all in use up to the end asked for
    // A table cut short by the end of the source keeps what could be read; one wholly
    // past the end is refused.
    CFatTable cut;
    ASSERT_TRUE(cut.Load(&io, {start}, entries * 8ull, 4));
    EXPECT_EQ(cut.Entry(entries - 1, 7), values[entries - 1]);
    EXPECT_FALSE(cut.InUse(entries * 2 - 1, true));
    CFatTable beyond;
    EXPECT_FALSE(beyond.Load(&io, {start + (1ull << 30)}, entries * 4ull, 4));
    EXPECT_TRUE(beyond.Empty());
}

}  // namespace

// The record's packed fields keep what the wider ones kept.
TEST(FoundFileRecord, PackedFieldsKeepTheirValues) {
    CNtfsFileInfo ntfs;
    // The parent's record number lives in its file reference, in either order of setting.
    ntfs.SeParentMftNum(0x123456789ABCull);
    EXPECT_EQ(ntfs.GetParentMftNum(), 0x123456789ABCull);
    ntfs.SetParentId(0x0007000000000005ull);
    EXPECT_EQ(ntfs.GetParentMftNum(), 5u);
    ntfs.SeParentMftNum(42);
    EXPECT_EQ(ntfs.GetParentId(), 0x000700000000002Aull);

    for (int level : {0, 1, 2, 3}) {
        ntfs.SetValidityLevel(level);
        EXPECT_EQ(ntfs.GetValidityLevel(), level);
    }
    ntfs.SetValidityLevel(100000);
    EXPECT_GT(ntfs.GetValidityLevel(), 3);
    ntfs.SetValidityLevel(-100000);
    EXPECT_LT(ntfs.GetValidityLevel(), 0);

    EXPECT_TRUE(ntfs.IsFastScannedFile());
    EXPECT_FALSE(ntfs.IsPathOk());
    ntfs.SetIsPathOk(true);
    ntfs.SetIsFastScannedFile(false);
    EXPECT_TRUE(ntfs.IsPathOk());
    EXPECT_FALSE(ntfs.IsFastScannedFile());
    ntfs.SetIsPathOk(false);
    EXPECT_FALSE(ntfs.IsPathOk());
    EXPECT_FALSE(ntfs.IsFastScannedFile());

    // Only exFAT records keep a parent link.
    CFatFileInfo exfatParent, exfat;
    exfat.SetParent(&exfatParent);
    EXPECT_EQ(exfat.GetParent(), &exfatParent);
    ntfs.SetParent(&exfatParent);
    EXPECT_EQ(ntfs.GetParent(), nullptr);

    // An NTFS record fits a smaller heap block than before (184 bytes, a 192-byte block).
    EXPECT_LE(sizeof(CNtfsFileInfo), 168u);
}

// A FAT record keeps one extent inside itself and several in a block of their own; every
// form hands back exactly the list it was given, also when one form replaces another.
TEST(FoundFileRecord, FatExtentsInEveryForm) {
    const int64_t sectors32 = int64_t(UINT32_MAX) * 512;
    const std::vector<std::vector<STFatExtent_>> lists = {
        {},
        {{0, 100}},                                   // the place of a file never found
        {{1048576, 4096}},
        {{sectors32, 1}},                             // the last sector kept in place
        {{sectors32 + 512, 7}},                       // one sector past it
        {{1048576 + 13, 4096}},                       // not on a sector
        {{4096, int64_t(5) << 32}},                   // longer than 32 bits
        {{4096, 4096}, {65536, 8192}},
        {{4096, 4096}, {65536, 8192}, {8192, 1}, {1 << 20, 3}},
    };
    CFatFileInfoEx record;
    EXPECT_FALSE(record.HasExtents());
    EXPECT_EQ(record.GetExtent(0).llLength, 0);
    // Every list after every other.
    for (const auto& before : lists)
        for (const auto& list : lists) {
            record.SetExtents(before);
            record.SetExtents(list);
            ASSERT_EQ(record.GetExtentCount(), list.size());
            EXPECT_EQ(record.HasExtents(), !list.empty());
            for (size_t i = 0; i < list.size(); ++i) {
                EXPECT_EQ(record.GetExtent(i).llOffset, list[i].llOffset) << i;
                EXPECT_EQ(record.GetExtent(i).llLength, list[i].llLength) << i;
            }
            EXPECT_EQ(record.GetExtent(list.size()).llLength, 0);   // past the end
            EXPECT_EQ(record.GetExtents().size(), list.size());
        }
    // Growing one by one, and a list given its own extents back.
    record.ClearExtents();
    for (const STFatExtent_& x : lists.back()) record.AddExtent(x);
    record.SetExtents(record.GetExtents());
    ASSERT_EQ(record.GetExtentCount(), lists.back().size());
    EXPECT_EQ(record.GetExtent(3).llOffset, 1 << 20);
    // The record and its fields share one heap size class.
    EXPECT_LE(sizeof(CFatFileInfoEx), 120u);
    record.SetStartClusterNum(0xFFFFFFFFu);
    record.SetHasDeleteFlag(true);
    record.SetValidityLevel(3);
    record.SetIsPathOk(true);
    EXPECT_EQ(record.GetStartClusterNum(), 0xFFFFFFFFu);
    EXPECT_TRUE(record.HasDeleteFlag());
    EXPECT_EQ(record.GetExtentCount(), lists.back().size());
    record.SetHasDeleteFlag(false);
    EXPECT_FALSE(record.HasDeleteFlag());
    EXPECT_EQ(record.GetValidityLevel(), 3);
    EXPECT_TRUE(record.IsPathOk());
}

// A name too long for the record's own room lives behind the record, in its heap block;
// renaming, also to a part of its own name, and freeing through the base work as before.
TEST(FoundFileRecord, FatNamesBehindTheRecord) {
    const std::string names[] = {"", "a", std::string(23, 'n'), std::string(24, 'o'),
                                 "Document_000010_long_name.dat", std::string(600, 'p')};
    for (const std::string& name : names) {
        std::unique_ptr<CFileInfo> record(CFatFileInfoEx::Create(name.c_str()));
        EXPECT_EQ(record->GetFileNameA(), name);
        if (name.size() > 3) {
            record->SetFileNameA(record->GetFileNameA() + 3);
            EXPECT_EQ(record->GetFileNameA(), name.substr(3));
        }
        record->SetFileNameA(name.c_str());
        EXPECT_EQ(record->GetFileNameA(), name);
        record->SetFileNameA("short.txt");
        EXPECT_STREQ(record->GetFileNameA(), "short.txt");
    }
    std::unique_ptr<CFatFileInfoEx> unnamed(CFatFileInfoEx::Create(nullptr));
    EXPECT_STREQ(unnamed->GetFileNameA(), "");
    // A record keeps its name while it is given extents.
    std::unique_ptr<CFatFileInfoEx> file(CFatFileInfoEx::Create(names[4].c_str()));
    file->SetExtents({{4096, 4096}, {65536, 8192}});
    file->SetPathA("VOL/Folder");
    EXPECT_EQ(file->GetFileNameA(), names[4]);
    EXPECT_STREQ(file->GetPathA(), "VOL/Folder");
}

// The set of walked offsets answers as a tree set does, through growth and for the two
// extreme offsets.
TEST(FatOffsetSet, AnswersAsATreeSet) {
    CFatOffsetSet set;
    std::set<uint64_t> plain;
    EXPECT_FALSE(set.Contains(0));
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        // Cluster offsets of a small volume, so that many repeat.
        uint64_t offset = (random() % 30000) * 4096;
        if (i % 1000 == 0) offset = i % 2000 == 0 ? 0 : UINT64_MAX;
        ASSERT_EQ(set.Insert(offset), plain.insert(offset).second) << offset;
    }
    EXPECT_EQ(set.Size(), plain.size());
    for (uint64_t offset = 0; offset < 31000 * 4096ull; offset += 2048)
        ASSERT_EQ(set.Contains(offset), plain.count(offset) != 0) << offset;
    EXPECT_TRUE(set.Contains(UINT64_MAX));
    set.Clear();
    EXPECT_FALSE(set.Contains(0));
    EXPECT_FALSE(set.Contains(UINT64_MAX));
    EXPECT_EQ(set.Size(), 0u);
}
