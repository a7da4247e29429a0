// The GBK code table: the character of every GBK code, as the C library of
// Debian (glibc) decodes GBK, carried as data (gbk_table_data.cpp, written by
// tools/make_gbk_table.py). Every platform converts with it, so that Linux,
// Windows and the browser read and write every code alike.
//
// GBK as glibc has it: the two-byte codes of lead byte 0x81 to 0xFE and trail
// byte 0x40 to 0xFE (but 0x7F) hold 21,791 characters, all in Unicode's
// basic plane and each on one code only; of the single bytes above ASCII
// only 0x80 is one, the euro sign. The user-defined areas hold none.
#pragma once

namespace gbk_table {

inline constexpr int kFirstLead = 0x81;
inline constexpr int kLeadCount = 0xFE - kFirstLead + 1;
inline constexpr int kFirstTrail = 0x40;
inline constexpr int kTrailCount = 0xFE - kFirstTrail + 1;
inline constexpr int kSingleCount = 0x80;  // the bytes 0x80 to 0xFF

// 0 where a code is no character.
extern const char16_t kSingles[kSingleCount];
extern const char16_t kPairs[kLeadCount][kTrailCount];

// The character of one byte above ASCII; 0 when it is none.
inline char16_t characterOf(unsigned char single) { return single >= 0x80 ? kSingles[single - 0x80] : 0; }

// The character of a two-byte code; 0 when it is none.
inline char16_t characterOf(unsigned char lead, unsigned char trail) {
    if (lead < kFirstLead || lead - kFirstLead >= kLeadCount) return 0;
    if (trail < kFirstTrail || trail - kFirstTrail >= kTrailCount) return 0;
    return kPairs[lead - kFirstLead][trail - kFirstTrail];
}

}  // namespace gbk_table
