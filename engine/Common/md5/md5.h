// MD5 message digest (RFC 1321). The scanner base keys found files by the MD5 text of a
// short description, so a file reported twice reaches the caller once.
#ifndef TARNWELL_MD5_H
#define TARNWELL_MD5_H

#include <string>

class MD5 {
public:
    // Starts a digest and feeds it every byte of text.
    explicit MD5(const std::string& text);

    // Adds bytes to the digest. Despite the name this is the update step: the running
    // state is kept, so it can be called any number of times.
    void init(const unsigned char* data, unsigned long length);

    // The digest of everything fed so far (16 bytes, owned by the object). The running
    // state is left as it was, so more input may follow.
    const unsigned char* getDigest();

    // The digest as 32 lower-case hexadecimal digits.
    std::string toStr();

private:
    void transform(const unsigned char* block);
    void encode(const unsigned int* in, unsigned char* out, unsigned long length);
    void decode(const unsigned char* in, unsigned int* out, unsigned long length);

    bool finished;
    unsigned int state[4];
    unsigned int count[2];   // bit count, low word first
    unsigned char buffer[64];
    unsigned char digest[16];
};

#endif
