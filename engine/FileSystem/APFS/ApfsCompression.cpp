#include "FileSystem/APFS/ApfsCompression.h"

#include <vector>

#include "FileInfo/FileInfo.h"
#include "FileSystem/APFS/ApfsFileReader.h"
#include "FileSystem/APFS/ApfsFileSystem.h"
#include "FileSystem/Decmpfs/DecmpfsFile.h"
#include "FileSystem/Decmpfs/DecmpfsRecordFork.h"

namespace {

// A data stream of an attribute, read through a record of its own.
std::unique_ptr<decmpfs::IForkSource> StreamOf(APFSFileReader& reader, const APFSFile::XAttr& attr,
                                               CAPFSFileSystem& fs) {
    if (attr.flags & APFSFile::XAttr::kDataEmbedded)
        return std::unique_ptr<decmpfs::IForkSource>(new decmpfs::CMemoryFork(attr.data));
    if (!(attr.flags & APFSFile::XAttr::kDataStream) || attr.streamId == 0) return nullptr;
    CAPFSFileInfo* record = fs.NewRecord();
    record->SetFileExtID(attr.streamId);
    record->SetSize(static_cast<long long>(attr.size & 0x7FFFFFFFFFFFFFFFull));
    std::vector<APFSFile::FileExtent> extents;
    reader.GetFileExtentValue(extents, attr.streamId);
    record->AddDataStreamVector(extents);
    return std::unique_ptr<decmpfs::IForkSource>(new decmpfs::CRecordFork(record));
}

}  // namespace

std::unique_ptr<decmpfs::CDecmpfsFile> ApfsCompressedContent(APFSFileReader& reader, uint64_t id,
                                                             CAPFSFileSystem& fs) {
    APFSFile::XAttr attr;
    if (!reader.GetAttributeInfo(attr, id, decmpfs::kAttributeName)) return nullptr;
    std::vector<unsigned char> value = attr.data;
    if (!(attr.flags & APFSFile::XAttr::kDataEmbedded)) {
        // A large attribute lives in a stream of its own.
        auto stream = StreamOf(reader, attr, fs);
        if (stream && stream->Size() <= decmpfs::kMaxAttributeSize) {
            value.resize(static_cast<size_t>(stream->Size()));
            if (!stream->Read(0, value.data(), value.size())) value.clear();
        }
    }
    std::unique_ptr<decmpfs::IForkSource> fork;
    decmpfs::Header header;
    APFSFile::XAttr resource;
    if (decmpfs::ParseHeader(value.data(), value.size(), header) && decmpfs::UsesFork(header.type) &&
        reader.GetAttributeInfo(resource, id, decmpfs::kResourceForkName))
        fork = StreamOf(reader, resource, fs);
    return std::unique_ptr<decmpfs::CDecmpfsFile>(new decmpfs::CDecmpfsFile(std::move(value), std::move(fork)));
}
