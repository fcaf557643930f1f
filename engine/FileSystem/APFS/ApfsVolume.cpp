#include "FileSystem/APFS/ApfsVolume.h"

#include <cstring>

#include "ByteOrder.h"
#include "FileSystem/APFS/ApfsChecksum.h"
#include "FileSystem/APFS/ApfsContainer.h"
#include "FileSystem/APFS/ApfsCrypto.h"
#include "Logger.h"

namespace {
const char kUnit[] = "APFSVolume";
}

APFSVolume::APFSVolume(APFSContainer* container)
    : m_container(container), m_fsTree(this), m_extentRefTree(container),
      m_blockSize(container != nullptr ? container->GetBlockSize() : 0)
{
}

APFSVolume::~APFSVolume()
{
    SecureWipe(m_password);
    m_xts.Clear();
}

bool APFSVolume::Init(uint64_t block)
{
    m_block = block;
    m_sb.assign(m_blockSize, 0);
    if (m_container == nullptr || m_sb.size() < 984 || !m_container->ReadBlocks(m_sb.data(), block, 1)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "ReadBlocks failed.\n");
        return false;
    }
    if (!VerifyBlock(m_sb.data(), m_sb.size())) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "VerifyBlock failed.\n");
        return false;
    }
    const unsigned char* b = m_sb.data();
    if (memcmp(b + 32, "APSB", 4) != 0) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Error magic.\n");
        return false;
    }
    m_xid = LE64(b + 16);
    m_features = b[56];
    m_omapOid = LE64(b + 128);
    m_rootTreeOid = LE64(b + 136);
    m_extentRefOid = LE64(b + 144);
    m_fileCount = LE64(b + 184);
    m_dirCount = LE64(b + 192);
    memcpy(m_uuid, b + 240, 16);
    m_encrypted = (LE64(b + 264) & 1) == 0;
    m_name.assign(reinterpret_cast<const char*>(b + 704), strnlen(reinterpret_cast<const char*>(b + 704), 256));
    return m_encrypted ? true : InitTree();
}

bool APFSVolume::InitTree()
{
    m_omap.reset(new APFSNodeMapperBTree(m_container));
    if (!m_omap->Init(m_omapOid, m_xid)) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Object map init failed.\n");
        return false;
    }
    if (!m_fsTree.Init(m_rootTreeOid, m_xid, m_omap.get())) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "The root file-system tree init failed.\n");
        return false;
    }
    m_extentRefOpen = m_extentRefTree.Init(m_extentRefOid, m_xid, nullptr);
    if (!m_extentRefOpen)
        TW_LOG(LOG_LEVEL_WARN, kUnit, "The extent-reference tree init failed.\n");
    m_treesOpen = true;
    return true;
}

bool APFSVolume::ReadBlocks(void* buffer, uint64_t block, uint64_t count, uint64_t tweak)
{
    if (m_container == nullptr || !m_container->ReadBlocks(buffer, block, count))
        return false;
    if (tweak == 0 || !m_encrypted)
        return true;
    return DecryptBlocks(buffer, count, tweak);
}

bool APFSVolume::DecryptBlocks(void* buffer, uint64_t count, uint64_t tweak)
{
    // Without a volume key there is nothing to decrypt with; encrypted blocks cannot be
    // read in the clear.
    const uint64_t unitsPerBlock = m_blockSize / AesXts::kUnit;
    uint64_t unit = 0, units = 0;
    if (buffer == nullptr || !m_xts.HasKey() || unitsPerBlock == 0 ||
        __builtin_mul_overflow(tweak, unitsPerBlock, &unit) || __builtin_mul_overflow(count, unitsPerBlock, &units))
        return false;
    unsigned char* p = static_cast<unsigned char*>(buffer);
    return m_xts.DecryptUnits(p, p, units, unit);
}

bool APFSVolume::ReadNodeBlock(uint64_t paddr, std::vector<unsigned char>& out)
{
    out.resize(m_blockSize);
    if (out.empty() || !ReadBlocks(out.data(), paddr, 1, paddr))
        return false;
    return VerifyBlock(out.data(), out.size());
}

bool APFSVolume::CheckPassword(const std::string& password)
{
    if (!m_encrypted) {
        TW_LOG(LOG_LEVEL_DEBUG, kUnit, "Seccess.\n");
        return true;
    }
    if (password.empty())
        return false;
    if (!m_password.empty() && m_xts.HasKey() &&
        ConstantTimeEqual(password.data(), password.size(), m_password.data(), m_password.size()))
        return true;
    unsigned char key[32];
    const bool unlocked = m_container != nullptr && m_container->GetVolumeKey(key, m_uuid, password) &&
                          m_xts.SetKey(key, key + 16);
    SecureWipe(key, sizeof key);
    if (!unlocked) {
        TW_LOG(LOG_LEVEL_ERROR, kUnit, "Failed.\n");
        return false;
    }
    SecureWipe(m_password);
    m_password = password;
    // The password is right even when the trees cannot be read (an unreadable node):
    // TreesOpen() says whether this state can be walked; the block scan needs only the key.
    if (!InitTree())
        TW_LOG(LOG_LEVEL_WARN, kUnit, "Unlocked, but the trees of this state cannot be read.\n");
    return true;
}

void APFSVolume::GetVolumeBlockPaddr(std::unordered_set<uint64_t>& out)
{
    if (!m_treesOpen)
        return;
    m_omap->GetTree().GetAllBlockPaddr(out);
    if (m_extentRefOpen)
        m_extentRefTree.GetAllBlockPaddr(out);
    m_fsTree.ClearNode();
}
