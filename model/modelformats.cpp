#include "modelformats.h"

#include "chunkcheck.h"
#include "filehandle.h"
#include "filewords.h"
#include "importformats.h"
#include "librarywords.h"
#include "modelscene.h"
#include "reasontext.h"
#include "scenedescription.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace
{

// Opens path for reading when it names a regular file, without blocking
// on a pipe or a device of that name; else holds none, and why says why.
void openRegular(const std::string& path, FileHandle& file, std::string& why)
{
    file.reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        why = reasonText(QT_TRANSLATE_NOOP("ModelReason", "it cannot be opened (%1)"),
                         {std::strerror(errno)});
        return;
    }
    struct stat status {
    };
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        file.reset();
        why = reasonText(QT_TRANSLATE_NOOP("ModelReason", "it is not a regular file"));
    }
}

// Why the reader is not started for path, or nothing when it names a
// regular file. The reader opens the file by its name, as its library
// finds the files beside it so; a pipe there would hold it until its time
// ran out, and a folder or a device would read as some empty model.
std::string whyNotRead(const std::string& path)
{
    FileHandle file;
    std::string why;
    openRegular(path, file, why);
    return why;
}

// Whether the regular file at path begins as a 3DS file does: a main
// chunk's id and a length that covers at least its header; also true where
// it cannot be looked into, for the 3DS reading to say why.
bool beginsAs3ds(const std::string& path)
{
    FileHandle file;
    std::string why;
    openRegular(path, file, why);
    if (file.get() < 0)
        return true;
    std::uint8_t header[6];
    ssize_t n = 0;
    do
        n = ::pread(file.get(), header, sizeof header, 0);
    while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof header) && ChunkCheck::isMainChunk(wordAt(header, 0)) &&
           dwordAt(header, 2) >= sizeof header;
}

// "3DS, OBJ, STL, ...": the formats as the user knows them.
std::string formatNames()
{
    std::string names;
    for (const ImportFormat& format : importFormats())
        names += (names.empty() ? "" : ", ") + std::string(format.name);
    return names;
}

} // namespace

bool readsThroughReader(const std::string& path)
{
    if (const ImportFormat* format = importFormatOfPath(path))
        return format->reader == ModelReader::readerProcess;
    return !beginsAs3ds(path);
}

bool loadThroughReader(ModelScene& scene, const std::string& path,
                       const std::vector<std::string>& command, std::string* reason,
                       const ReaderLimits& limits, const ReaderWait& waiting)
{
    std::string why = whyNotRead(path);
    const bool notRead = !why.empty();
    // The description is parsed as the reader writes it, each array
    // straight into the scene: its bytes are never held whole.
    std::optional<DescribedScene> described;
    const auto parse = [&described, &limits](ByteSource& output, std::string& refusal) {
        described = parseSceneDescription(output, limits.maxOutput, &refusal);
        return described.has_value();
    };
    const bool read = notRead ? false : runReader(command, path, limits, why, parse, waiting);
    bool loaded = false;
    if (read)
        loaded = scene.loadDescription(std::move(*described), &why,
                                       std::filesystem::path(path).parent_path().string());
    else
        scene.loadDescription(std::span<const std::uint8_t>(), nullptr);
    // A file named as no format says was tried by its content: what the
    // reader makes nothing of is no model file, whatever it looks like.
    if (!loaded && !notRead && !importFormatOfPath(path))
        why = withDetails(
            reasonText(QT_TRANSLATE_NOOP("ModelReason", "it is not a model file Sarvell reads (%1)"),
                       {formatNames()}),
            detailsOf(why));
    if (!loaded && reason)
        *reason = why;
    return loaded;
}
