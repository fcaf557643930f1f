// The main program's side of the thumbnail decoding program (app/thumbnailer): the
// main program runs as root and decodes no found file itself. This object starts the
// decoder without privileges (platform::app::PrepareUnprivileged: as root, "nobody" with
// no groups; the decoder limits its own descriptors, processes, memory and processor
// time, is not dumpable, and confines itself before it reads a file: no file, socket
// or process after that), keeps it running from tile to tile, hands it one file's
// bytes at a time over a socket and takes back the scaled picture (ThumbnailFrames.h).
// As root, the decoder is the first process of a process namespace of its own, so that
// anything it might start ends with it, and has an IPC namespace of its own.
//
// Whatever the decoder does costs at most the tile it was working on: a decoder that
// dies, takes longer than the tile's bound, or answers anything but a picture that fits
// the tile, with exactly its bytes, is ended, the tile gets no picture (and shows its
// file type's icon), and the next tile starts a new decoder.
//
// Nobody steers the decoder: "nobody" is shared with other programs, one of which could
// attach to the decoder in the moment between its start and its making itself not
// dumpable. After its greeting, before its first picture, the decoder must show from
// outside (/proc/PID/status) that no process traces it, that it is not dumpable and,
// when its greeting says so, that its seccomp filter is in force. One that does not is
// ended as one that did not come up is (after a few in a row none is started again).
//
// Decode runs on one thread (the thumbnail worker's); Cancel may come from any other.
#ifndef FENNICK_RESULTPANES_THUMBNAILDECODERPROCESS_H
#define FENNICK_RESULTPANES_THUMBNAILDECODERPROCESS_H

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>

#include <sys/types.h>

class ThumbnailDecoderProcess {
public:
    // How long one tile may take, from its bytes going out to its picture coming back.
    static constexpr int kTileBoundMs = 5000;
    // How long a decoder that was just started may take to greet (to load its libraries).
    static constexpr int kStartBoundMs = 10000;
    // Decoders that end before they greet, one after the other, before no more are
    // started by this object: the program is broken, not a picture.
    static constexpr int kFailedStartsAllowed = 3;

    ThumbnailDecoderProcess();
    ~ThumbnailDecoderProcess();   // ends the decoder
    ThumbnailDecoderProcess(const ThumbnailDecoderProcess&) = delete;
    ThumbnailDecoderProcess& operator=(const ThumbnailDecoderProcess&) = delete;

    // The picture of `bytes`, at most 120 x 94; null when they hold no picture or the
    // decoder failed on them. *cancelled tells that a Cancel cut the tile short (it was
    // not tried, and nothing is known about it).
    QImage Decode(const QByteArray& bytes, bool* cancelled);
    // Starts the decoder ahead of the first Decode, when none runs; on Decode's thread.
    void Prepare();
    // Ends a Decode under way at once (its decoder is ended) and refuses new ones until
    // Reset. Any thread.
    void Cancel();
    // Takes Decode calls again; only while none runs.
    void Reset();
    // The decoder's process id; 0 while none runs.
    pid_t ProcessId() const { return m_pid.load(); }
    // How the last decoder that greeted is confined: kConfinedBy... bits (0 before).
    static constexpr int kConfinedByLandlock = 1;
    static constexpr int kConfinedBySeccomp = 2;
    int Confinement() const { return m_confinement.load(); }

    // The decoding program: by default "Thumbnailer" beside the executable. Benchmarks,
    // tools and tests that run elsewhere point it at the staged one (or a test variant);
    // an empty path returns to the default.
    static void SetProgram(const QString& path);
    // Test seam: arguments for the decoding program (a test variant's; the staged
    // program takes none). Empty by default.
    static void SetArgumentsForTests(const QStringList& arguments);
    // Test seam: the tile bound in milliseconds (0 returns to kTileBoundMs).
    static void SetTileBoundForTests(int milliseconds);

private:
    using Clock = std::chrono::steady_clock;
    enum class Io { Done, Failed, Cancelled };
    enum class Pending { Nothing, Bytes, Closed };

    bool Start();
    void End();
    Io Send(const char* data, size_t size, Clock::time_point deadline);
    Io Receive(char* data, size_t size, Clock::time_point deadline);
    Io Wait(short events, Clock::time_point deadline);
    // What waits on the socket between two messages.
    Pending Peek() const;
    // Says once in the program's log when the kernel lacks a confinement.
    static void NoteConfinement(int confinement);
    // Why the decoder at `pid`, which greeted with `confinement`, may be steered by
    // another process; empty when nothing shows that it may.
    static QString WhyNotTrusted(pid_t pid, int confinement);

    int m_socket = -1;    // our end; the decoder's is its standard input and output
    int m_wake = -1;      // an eventfd that Cancel signals
    std::atomic<pid_t> m_pid{0};
    std::atomic<bool> m_cancelled{false};
    bool m_fresh = false;   // started, not greeted yet
    int m_failedStarts = 0;  // in a row
    bool m_startRefusedNoted = false;
    std::atomic<int> m_confinement{0};
};

#endif
