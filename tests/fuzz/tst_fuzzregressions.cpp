// Buffer objects are GL 1.5, declared by glext.h.
#define GL_GLEXT_PROTOTYPES
#include "fakegl.h"
#include "fuzzinputs.h"
#include "modelrun.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// GCC says that AddressSanitizer is on with a macro, Clang through __has_feature. The call to
// __has_feature needs an #if of its own: a preprocessor that lacks it could not parse the call on
// the same line as the defined() test.
#define FUZZ_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FUZZ_TEST_ASAN 1
#endif
#endif

namespace
{

using Body = std::function<void()>;

// What a file must do besides running without fault.
enum class Drawn { anyway, always, textured };

// How a child process ended, with what it wrote to standard error.
struct ChildEnd {
    // The values here also stand for a child that never started: not exited, code -1, signal 0.
    // Such an end is not clean, so a test cannot pass because its child failed to start.
    bool exited = false;
    int code = -1;
    int signal = 0;
    QByteArray errors;

    bool clean() const { return exited && code == 0; }
    QByteArray describe() const
    {
        return (exited ? "exit code " + QByteArray::number(code)
                       : "signal " + QByteArray::number(signal)) +
               "\n" + errors;
    }
};

// The first argument that turns this program into a child. caseInChild passes it and main compares
// it, with the case's name as the second argument.
constexpr const char* glCaseOption = "--run-gl-case";
constexpr const char* fileOption = "--run-file";

// Runs the GL case or file of that name in a new process of this program,
// which ends alone when it crashes or aborts, and fails at its exit on a leak
// in the sanitizer build. A new program rather than a fork: this
// process has threads, and a fork's child could wait forever on a lock one
// of them held.
ChildEnd caseInChild(const char* option, const QByteArray& name)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these actions out in the order they are added. The pipe must become its
    // standard error before the pipe's own descriptors are closed, and closing them leaves
    // standard error as its one way into the pipe.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    // Held in a variable because argv points into it until posix_spawn returns. It is the full
    // path, since posix_spawn does not search PATH.
    const QByteArray program = QCoreApplication::applicationFilePath().toLocal8Bit();
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(option),
                    const_cast<char*>(name.constData()), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // This process must give up its own write end before it reads. While that stayed open, read
    // would never report the end of the pipe and the loop below would wait forever.
    close(pipeEnds[1]);
    ChildEnd end;
    char buffer[4096];
    // Standard error is read to its end before waitpid. A long sanitizer report can be more than a
    // pipe holds; the child would then block on writing while this process blocked on waiting for
    // it.
    for (ssize_t n; spawned == 0 && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        end.errors.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid)
        return end;
    // Exit code and signal exclude each other, and each macro has a meaning only for its own kind
    // of end. A child ended by a signal keeps code -1, which matches neither 0 nor notDrawnExit.
    end.exited = WIFEXITED(status);
    end.code = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

// A file that cannot be read comes back empty, which filesRunWithoutFault turns into a failed row
// by its check of the size.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder is fixed when the program is compiled, so a test and the child it starts look in the
// same place.
QString sourcePath(const char* relative)
{
    return QDir(QStringLiteral(SARVELL_SOURCE_DIR)).filePath(QString::fromUtf8(relative));
}

// One row of the file test. The name is both the row's tag and the child's argument, and runFile
// takes the first case that matches, so names must differ; the prefixes for the folders help with
// that.
struct FileCase {
    QByteArray name;
    QByteArray bytes;
    Drawn drawn;
};

void addFiles(std::vector<FileCase>& cases, const QString& folder, const QString& prefix,
              const QStringList& filters = {})
{
    // A missing folder gives an empty list and no error. filesRunWithoutFault_data counts the
    // names by prefix to notice it.
    const QDir dir(folder);
    for (const QString& name : dir.entryList(filters, QDir::Files, QDir::Name))
        cases.push_back({(prefix + name).toUtf8(), bytesOf(dir.filePath(name)), Drawn::anyway});
}

// Every regression, the shipped knot, the files made elsewhere and every
// fixture.
std::vector<FileCase> fileCases()
{
    // The test process builds this list for its rows, and each child builds it again to find its
    // one file, so the names must come out the same in both.
    std::vector<FileCase> cases;
    addFiles(cases, sourcePath("tests/fuzz/regressions"), QStringLiteral("regressions/"));
    cases.push_back({"data/knot3.3DS", bytesOf(sourcePath("data/knot3.3DS")), Drawn::always});
    addFiles(cases, sourcePath("tests/data/3ds"), QStringLiteral("3ds/"), {"*.3ds", "*.3DS"});
    for (const NamedFile& file : fixtureFiles()) {
        // Its map is one of the names the run finds, with an image.
        const Drawn drawn = file.name == "fixture-texturemap.3ds" ? Drawn::textured : Drawn::anyway;
        // This constructor copies the bytes, as it must: the fixtures they come from are gone
        // after the loop.
        const QByteArray bytes(reinterpret_cast<const char*>(file.bytes.data()),
                               qsizetype(file.bytes.size()));
        cases.push_back({QByteArray::fromStdString(file.name), bytes, drawn});
    }
    return cases;
}

// Must differ from 0 and from the 2 for an unknown name, so that the test can tell a file that was
// refused from a bad argument or a crash.
constexpr int notDrawnExit = 3;

// The child's side of caseInChild for a file: runs it, and fails when it
// should have drawn and did not.
int runFile(const char* name)
{
    for (const FileCase& c : fileCases()) {
        if (c.name != name)
            continue;
        const ModelRun run =
            runModelFile({reinterpret_cast<const std::uint8_t*>(c.bytes.constData()),
                          std::size_t(c.bytes.size())});
        // A run counts as drawn when the file loaded, at least one frame was drawn and at least
        // one vertex reached GL. A scene that draws ten empty frames does not.
        const bool drawn = run.loaded && run.framesDrawn > 0 && run.vertices > 0;
        // With Drawn::anyway it is enough to get here, so a file that the loader refuses passes.
        // Drawn::always needs vertices, and Drawn::textured needs vertices and at least one
        // texture.
        if (c.drawn == Drawn::anyway || (drawn && (c.drawn == Drawn::always || run.textures > 0)))
            return 0;
        std::fprintf(stderr, "loaded %d, frames %d, vertices %llu, textures %zu\n", run.loaded,
                     run.framesDrawn, static_cast<unsigned long long>(run.vertices), run.textures);
        return notDrawnExit;
    }
    std::fprintf(stderr, "no file %s\n", name);
    return 2;
}

// Pushes on the stack of the current matrix mode and pops nothing.
void pushMatrices(int count)
{
    for (int i = 0; i < count; ++i)
        glPushMatrix();
}

void triangle()
{
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 3; ++i)
        glVertex3f(0.0f, 0.0f, 0.0f);
    glEnd();
}

// A buffer of three vertices of position and normal, and one of indices,
// bound and pointed at as the player draws a mesh; the names come back.
std::array<GLuint, 2> boundTriangleBuffers(const std::vector<GLuint>& indices)
{
    std::array<GLuint, 2> names{};
    glGenBuffers(2, names.data());
    // Three vertices of six floats make 72 bytes, and three indices make 12. The breach messages
    // expected below quote both sizes, so a change here must be made there too.
    const std::vector<GLfloat> vertices(3 * 6, 0.0f);
    glBindBuffer(GL_ARRAY_BUFFER, names[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(GLfloat)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, names[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    // Each pointer call takes the buffer bound to GL_ARRAY_BUFFER at that moment, so the bind must
    // come first. The last argument is then a byte offset: positions start at 0, normals at 12,
    // and the next vertex follows 24 bytes on. Enabling the arrays is left to the caller.
    glVertexPointer(3, GL_FLOAT, 6 * sizeof(GLfloat), nullptr);
    glNormalPointer(GL_FLOAT, 6 * sizeof(GLfloat),
                    reinterpret_cast<const void*>(3 * sizeof(GLfloat)));
    return names;
}

// With GL_COMPILE the commands are recorded and not carried out, so what they do to the stacks and
// settings shows at glCallList.
void listOf(GLuint name, const Body& commands)
{
    glNewList(name, GL_COMPILE);
    commands();
    glEndList();
}

// A heap array of exactly count values, so that a read or write past it is
// one past an allocation.
template <typename T> std::unique_ptr<T[]> exactly(std::size_t count)
{
    // The empty parentheses set the values to zero, so a call that reads them reads defined
    // values.
    return std::unique_ptr<T[]>(new T[count]());
}

// A sequence of GL calls, and what the fake GL must make of it.
struct GlCase {
    // Also the name a child is asked for. runCase searches both tables, so it must be unique
    // across the two.
    QByteArray name;
    Body body;
    QByteArray breach;     // the message it aborts with; empty: none
    bool tooShort = false; // hands a call one value fewer than it takes
};

// Cases written as test rows are: row(name) << body << breach.
class GlCases
{
public:
    // Fills in the case just added. It refers to an element of the table's vector, which the next
    // call of row may move, so a Row must be used up in the statement that made it.
    class Row
    {
    public:
        explicit Row(GlCase& added) : added(added) {}
        // The operators are told apart by type. A lambda that captures nothing converts to bool as
        // well, through a function pointer, so the tables wrap each one in Body; a bare one would
        // be ambiguous.
        Row& operator<<(Body body)
        {
            added.body = std::move(body);
            return *this;
        }
        // The message has to be given as a QByteArray. A bare string literal would turn into bool
        // before it turned into a QByteArray, and would set tooShort without a word from the
        // compiler.
        Row& operator<<(QByteArray breach)
        {
            added.breach = std::move(breach);
            return *this;
        }
        Row& operator<<(bool tooShort)
        {
            added.tooShort = tooShort;
            return *this;
        }

    private:
        GlCase& added;
    };

    Row row(const QByteArray& name)
    {
        all.push_back({name, {}, {}, false});
        return Row(all.back());
    }

    std::vector<GlCase> all;
};

// Declared ahead because runCase searches the tables, which are filled further down beside the
// tests that use them.
const std::vector<GlCase>& breachCases();
const std::vector<GlCase>& arrayCases();

// The child's side of caseInChild.
int runCase(const char* name)
{
    for (const std::vector<GlCase>* cases : {&breachCases(), &arrayCases()})
        for (const GlCase& c : *cases)
            if (c.name == name) {
                // A case may count on a fresh GL: default settings, empty stacks, and list and
                // texture names handed out from 1.
                FakeGl::reset();
                c.body();
                // Reached when the body broke no rule. A breach aborts inside the body, so 0 tells
                // the test that the fake GL had no complaint.
                return 0;
            }
    std::fprintf(stderr, "no GL case %s\n", name);
    return 2;
}

} // namespace

// Qt Test runs each slot once per row made by the slot of the same name ending in _data. The first
// three tests pass the row's tag to caseInChild and judge how the child ended; the rows carry just
// what is needed for that. The last one calls viewFrames in this process.
class TestFuzzRegressions : public QObject
{
    Q_OBJECT

private slots:
    void filesRunWithoutFault_data();
    void filesRunWithoutFault();
    void fakeGlAbortsOnWhatGlRefuses_data();
    void fakeGlAbortsOnWhatGlRefuses();
    void fakeGlReadsWholeArrays_data();
    void fakeGlReadsWholeArrays();
    void framesFollowTheViewsClock_data();
    void framesFollowTheViewsClock();
};

void TestFuzzRegressions::filesRunWithoutFault_data()
{
    QTest::addColumn<qsizetype>("size");
    int regressions = 0;
    int outside = 0;
    for (const FileCase& c : fileCases()) {
        // The row holds just the size. The child finds the bytes again by name.
        QTest::newRow(c.name.constData()) << c.bytes.size();
        regressions += c.name.startsWith("regressions/");
        outside += c.name.startsWith("3ds/");
    }
    // Without this check a missing folder would mean fewer rows, and the test would pass with
    // nothing run from it.
    QVERIFY2(regressions > 0 && outside > 0, "a folder of files is empty or missing");
}

// Each file in a process of its own: one that crashes, leaks or breaks GL's
// rules fails its row alone. The shipped knot must also draw its triangles,
// and the texture map fixture make its texture.
void TestFuzzRegressions::filesRunWithoutFault()
{
    QFETCH(qsizetype, size);
    // An unreadable file arrives here as no bytes. Its child could refuse it and still end
    // cleanly, so it has to fail before that.
    QVERIFY(size > 0);
    const ChildEnd end = caseInChild(fileOption, QTest::currentDataTag());
    // Checked before clean(), which would fail as well, so that a file that did not draw is
    // reported as that and not as a bare exit code.
    QVERIFY2(end.code != notDrawnExit,
             ("the file was refused or drew nothing: " + end.errors).constData());
    QVERIFY2(end.clean(), end.describe().constData());
}

namespace
{

const std::vector<GlCase>& breachCases()
{
    // Built once in each process, at the first call. Building it runs none of the bodies; a child
    // runs the one it was asked for.
    static const std::vector<GlCase> cases = [] {
        GlCases table;
        const auto row = [&](const char* name) { return table.row(name); };
        // The cases with an empty breach guard the other side: a fake GL that aborts on correct
        // use would fail them. Here the two changes after glPushAttrib are undone by glPopAttrib,
        // so the settings must match again.
        row("balanced use") << Body([] {
            const FakeGl::Settings before = FakeGl::settings();
            const GLuint list = glGenLists(1);
            listOf(list, [] {
                glPushMatrix();
                triangle();
                glPopMatrix();
            });
            glPushAttrib(GL_ENABLE_BIT);
            glDisable(GL_LIGHTING);
            glEnable(GL_BLEND);
            glCallList(list);
            glPopAttrib();
            glDeleteLists(list, 1);
            FakeGl::expectIdle("at the end");
            FakeGl::expectSettings(before, "at the end");
            FakeGl::expectNoLists("at the end");
        }) << QByteArray();
        row("glBegin twice") << Body([] {
            glBegin(GL_TRIANGLES);
            glBegin(GL_TRIANGLES);
        }) << QByteArray("glBegin inside glBegin");
        row("glEnd alone") << Body([] { glEnd(); }) << QByteArray("glEnd without glBegin");
        row("vertex outside glBegin") << Body([] { glVertex3f(0.0f, 0.0f, 0.0f); })
                                      << QByteArray("glVertex3f outside glBegin and glEnd");
        row("push inside glBegin") << Body([] {
            glBegin(GL_TRIANGLES);
            glPushMatrix();
        }) << QByteArray("glPushMatrix between glBegin and glEnd");
        row("pop of nothing") << Body([] {
            glPopMatrix();
        }) << QByteArray("glPopMatrix with nothing pushed on the GL_MODELVIEW stack");
        // A matrix stack starts with one matrix on it, so a depth of 32 has room for 31 pushes and
        // the 32nd overflows.
        row("modelview overflow") << Body([] {
            pushMatrices(32);
        }) << QByteArray("glPushMatrix overflows the GL_MODELVIEW stack of 32");
        // Each matrix mode has its own stack. With a depth of 2 this one has room for a single
        // push, and the second overflows.
        row("projection overflow") << Body([] {
            glMatrixMode(GL_PROJECTION);
            pushMatrices(2);
        }) << QByteArray("glPushMatrix overflows the GL_PROJECTION stack of 2");
        // Unlike a matrix stack, this one starts empty: 16 pushes fit and the 17th overflows.
        row("attribute overflow") << Body([] {
            for (int i = 0; i < 17; ++i)
                glPushAttrib(GL_ENABLE_BIT);
        }) << QByteArray("glPushAttrib overflows the attribute stack of 16");
        row("attribute pop of nothing")
            << Body([] { glPopAttrib(); }) << QByteArray("glPopAttrib with nothing pushed");
        row("list inside list") << Body([] {
            glNewList(1, GL_COMPILE);
            glNewList(2, GL_COMPILE);
        }) << QByteArray("glNewList(2) while list 1 is being compiled");
        row("glEndList alone") << Body([] { glEndList(); })
                               << QByteArray("glEndList without glNewList");
        // The message comes from the glEndList in listOf, not from glBegin.
        row("list ends inside glBegin") << Body([] { listOf(1, [] { glBegin(GL_TRIANGLES); }); })
                                        << QByteArray("list 1 ends between glBegin and glEnd");
        // The two checks carry different words so that the message tells them apart: the first
        // must pass, as compiling pushes nothing, and the second must find the one matrix that the
        // call pushed.
        row("compiled push runs when called") << Body([] {
            listOf(1, [] { glPushMatrix(); });
            FakeGl::expectIdle("once compiled");
            glCallList(1);
            FakeGl::expectIdle("once called");
        }) << QByteArray("1 matrices are still pushed on the GL_MODELVIEW stack once called");
        // Each call leaves one more matrix on the stack, so 31 calls fit and the 32nd overflows,
        // though the list itself holds a single push.
        row("called list overflows the stack") << Body([] {
            listOf(1, [] { glPushMatrix(); });
            for (int i = 0; i < 32; ++i)
                glCallList(1);
        }) << QByteArray("glPushMatrix overflows the GL_MODELVIEW stack of 32");
        // The start of a message is enough here, since the test looks for the text anywhere in
        // what the child wrote.
        row("called list pops what it did not push") << Body([] {
            listOf(1, [] { glPopMatrix(); });
            glCallList(1);
        }) << QByteArray("glPopMatrix with nothing pushed");
        // The list is balanced in itself. What is refused is where it is called from, so the
        // message names the call and not the push inside.
        row("list with a push called inside glBegin") << Body([] {
            listOf(1, [] {
                glPushMatrix();
                glPopMatrix();
            });
            glBegin(GL_TRIANGLES);
            glCallList(1);
        }) << QByteArray("glCallList(1) between glBegin and glEnd");
        // GL_COLOR_BUFFER_BIT covers both the blend enable and the blend function, so one pop must
        // bring back both.
        row("attribute pop restores what its mask saved") << Body([] {
            const FakeGl::Settings before = FakeGl::settings();
            glPushAttrib(GL_COLOR_BUFFER_BIT);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glPopAttrib();
            FakeGl::expectSettings(before, "after the pop");
        }) << QByteArray();
        // GL_CURRENT_BIT covers the current colour, normal and the like, but not the depth mask,
        // so the mask must stay changed after the pop and be reported.
        row("attribute pop leaves what its mask did not save") << Body([] {
            const FakeGl::Settings before = FakeGl::settings();
            glPushAttrib(GL_CURRENT_BIT);
            glDepthMask(GL_FALSE);
            glPopAttrib();
            FakeGl::expectSettings(before, "after the pop");
        }) << QByteArray("settings changed after the pop: depth mask changed;");
        // The two lists get names 1 and 2. Deleting one list from name 1 on leaves list 2, which
        // the message names.
        row("lists left") << Body([] {
            glGenLists(2);
            glDeleteLists(1, 1);
            FakeGl::expectNoLists("at the end");
        }) << QByteArray("1 display lists are still there at the end, the first 2");
        // Here the 1 is a count and not a name: the first texture of the array goes and texture 2
        // is left.
        row("textures left") << Body([] {
            GLuint textures[2];
            glGenTextures(2, textures);
            glDeleteTextures(1, textures);
            FakeGl::expectNoTextures("at the end");
        }) << QByteArray("1 textures are still there at the end, the first 2");
        // GL_TEXTURE_BIT saves the enable of GL_TEXTURE_2D along with the binding, so no
        // GL_ENABLE_BIT is needed.
        row("texture binding and enable given back by its attribute bit") << Body([] {
            const FakeGl::Settings before = FakeGl::settings();
            GLuint texture = 0;
            glGenTextures(1, &texture);
            glPushAttrib(GL_TEXTURE_BIT);
            glBindTexture(GL_TEXTURE_2D, texture);
            glEnable(GL_TEXTURE_2D);
            glPopAttrib();
            FakeGl::expectSettings(before, "after the pop");
        }) << QByteArray();
        // The first check must pass, since a compiled bind binds nothing yet; the second must see
        // texture 7.
        row("texture bound in a list, left bound") << Body([] {
            const FakeGl::Settings before = FakeGl::settings();
            listOf(1, [] { glBindTexture(GL_TEXTURE_2D, 7); });
            FakeGl::expectSettings(before, "once compiled");
            glCallList(1);
            FakeGl::expectSettings(before, "once called");
        }) << QByteArray("settings changed once called: texture 7 bound instead of 0;");
        // GL_FOG_COLOR is a value that GL has. The fake stops at a query it does not handle, so a
        // caller never goes on with an array that was not filled.
        row("value the fake does not know") << Body([] {
            GLfloat value[16];
            glGetFloatv(GL_FOG_COLOR, value);
        }) << QByteArray("glGetFloatv of 0x0B66, a value the fake GL does not know");
        // The client push saves the enabled arrays, the pointers and both buffer bindings, so the
        // pop undoes what the draw set up. The null at the end of the draw is an offset: the
        // indices are read from the start of the bound index buffer.
        row("balanced array draw") << Body([] {
            const FakeGl::Settings before = FakeGl::settings();
            glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnableClientState(GL_NORMAL_ARRAY);
            std::array<GLuint, 2> names = boundTriangleBuffers({0, 1, 2});
            glDrawRangeElements(GL_TRIANGLES, 0, 2, 3, GL_UNSIGNED_INT, nullptr);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
            glPopClientAttrib();
            glDeleteBuffers(2, names.data());
            FakeGl::expectIdle("at the end");
            FakeGl::expectSettings(before, "at the end");
            FakeGl::expectNoBuffers("at the end");
        }) << QByteArray();
        // The range given allows index 3, so the buffer's size is what stops it: vertex 3 starts
        // at 3 * 24 = 72 and its position ends at byte 84, past the 72 there are.
        row("index past the vertex buffer") << Body([] {
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnableClientState(GL_NORMAL_ARRAY);
            boundTriangleBuffers({0, 1, 3});
            glDrawRangeElements(GL_TRIANGLES, 0, 3, 3, GL_UNSIGNED_INT, nullptr);
        }) << QByteArray("glDrawRangeElements: index 3 reads array 0x8074 up to byte 84 of a "
                         "buffer of 72");
        // Index 2 lies inside the buffer, but the call promised indices from 0 to 1.
        row("index outside the range given") << Body([] {
            glEnableClientState(GL_VERTEX_ARRAY);
            boundTriangleBuffers({0, 1, 2});
            glDrawRangeElements(GL_TRIANGLES, 0, 1, 3, GL_UNSIGNED_INT, nullptr);
        }) << QByteArray("glDrawRangeElements: index 2 outside the range given, 0 to 1");
        // Six indices of four bytes need 24 bytes, and the index buffer holds 12.
        row("indices past the index buffer") << Body([] {
            glEnableClientState(GL_VERTEX_ARRAY);
            boundTriangleBuffers({0, 1, 2});
            glDrawRangeElements(GL_TRIANGLES, 0, 2, 6, GL_UNSIGNED_INT, nullptr);
        }) << QByteArray("glDrawRangeElements reads indices 0 to 24 of a buffer of 12 bytes");
        // The array is long enough for three points. It is refused because no buffer is bound,
        // which would make the pointer an address and not an offset.
        row("array pointed into client memory") << Body([] {
            const GLfloat points[9] = {};
            glVertexPointer(3, GL_FLOAT, 0, points);
        }) << QByteArray("glVertexPointer with no buffer bound to GL_ARRAY_BUFFER");
        row("array left enabled") << Body([] {
            const FakeGl::Settings before = FakeGl::settings();
            glEnableClientState(GL_NORMAL_ARRAY);
            FakeGl::expectSettings(before, "at the end");
        }) << QByteArray("settings changed at the end: client arrays enabled changed;");
        row("client attributes left pushed") << Body([] {
            glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
            FakeGl::expectIdle("at the end");
        }) << QByteArray("1 client attribute sets are still pushed at the end");
        row("buffers left behind") << Body([] {
            GLuint name = 0;
            glGenBuffers(1, &name);
            FakeGl::expectNoBuffers("at the end");
        }) << QByteArray("1 buffer objects are still there at the end");
        // GL_POSITION, 0x1203, belongs to lights, and glMaterialfv does not take it.
        row("material of a light's parameter") << Body([] {
            const GLfloat position[4] = {};
            glMaterialfv(GL_FRONT, GL_POSITION, position);
        }) << QByteArray("glMaterialfv of parameter 0x1203");
        return table.all;
    }();
    return cases;
}

} // namespace

void TestFuzzRegressions::fakeGlAbortsOnWhatGlRefuses_data()
{
    QTest::addColumn<QByteArray>("breach");
    for (const GlCase& c : breachCases())
        QTest::newRow(c.name.constData()) << c.breach;
}

void TestFuzzRegressions::fakeGlAbortsOnWhatGlRefuses()
{
    QFETCH(QByteArray, breach);
    const ChildEnd end = caseInChild(glCaseOption, QTest::currentDataTag());
    if (breach.isEmpty()) {
        QVERIFY2(end.clean(), end.describe().constData());
        return;
    }
    // The abort itself is required. A child that crashed with another signal, or ran to its end,
    // did not refuse the call.
    QVERIFY2(!end.exited && end.signal == SIGABRT, end.describe().constData());
    QVERIFY2(end.errors.contains("fake GL: " + breach), end.errors.constData());
}

namespace
{

const std::vector<GlCase>& arrayCases()
{
    static const std::vector<GlCase> cases = [] {
        GlCases table;
        // Adds two cases for one call: the whole one hands it an array of exactly as many values
        // as it takes, the short one an array of one fewer. Together they pin the length: reading
        // more fails the first, reading less fails the second.
        const auto rows = [&](const char* name, const std::function<void(std::size_t)>& call,
                              std::size_t values) {
            // The bodies run long after this lambda has returned, so they capture by value; that
            // copies the function too, although call is a reference.
            table.row(QByteArray(name) + " whole") << Body([=] { call(values); }) << false;
            table.row(QByteArray(name) + " short") << Body([=] { call(values - 1); }) << true;
        };
        rows(
            "glVertex3fv",
            [](std::size_t n) {
                const auto v = exactly<GLfloat>(n);
                // Of the calls in this table, this one is refused outside glBegin and glEnd.
                glBegin(GL_POINTS);
                glVertex3fv(v.get());
                glEnd();
            },
            3);
        rows(
            "glNormal3fv", [](std::size_t n) { glNormal3fv(exactly<GLfloat>(n).get()); }, 3);
        rows(
            "glTexCoord2fv", [](std::size_t n) { glTexCoord2fv(exactly<GLfloat>(n).get()); }, 2);
        rows(
            "glColor4fv", [](std::size_t n) { glColor4fv(exactly<GLfloat>(n).get()); }, 4);
        rows(
            "glMultMatrixf", [](std::size_t n) { glMultMatrixf(exactly<GLfloat>(n).get()); }, 16);
        rows(
            "glMaterialfv diffuse",
            [](std::size_t n) { glMaterialfv(GL_FRONT, GL_DIFFUSE, exactly<GLfloat>(n).get()); },
            4);
        rows(
            "glLightfv position",
            [](std::size_t n) { glLightfv(GL_LIGHT0, GL_POSITION, exactly<GLfloat>(n).get()); }, 4);
        // The fake fills this array instead of reading it, so the short row looks for a write past
        // the end.
        rows(
            "glGetFloatv modelview",
            [](std::size_t n) { glGetFloatv(GL_MODELVIEW_MATRIX, exactly<GLfloat>(n).get()); }, 16);
        // Two rows of three RGBA pixels, each row padded to 4 bytes: 12 + 12.
        rows(
            "glTexImage2D",
            [](std::size_t n) {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 3, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             exactly<GLubyte>(n).get());
            },
            24);
        // Two rows of three RGB pixels: the first padded from 9 to 12 bytes.
        rows(
            "glTexImage2D padded rows",
            [](std::size_t n) {
                // The last row is not padded, so the call takes 12 + 9 = 21 bytes and not 24. A
                // fake that read the padding of both rows would fail the whole case.
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 3, 2, 0, GL_RGB, GL_UNSIGNED_BYTE,
                             exactly<GLubyte>(n).get());
            },
            21);
        return table.all;
    }();
    return cases;
}

} // namespace

// A short array is a read past an allocation that only AddressSanitizer
// sees, so the short rows need it.
void TestFuzzRegressions::fakeGlReadsWholeArrays_data()
{
    QTest::addColumn<bool>("tooShort");
    for (const GlCase& c : arrayCases())
        QTest::newRow(c.name.constData()) << c.tooShort;
}

void TestFuzzRegressions::fakeGlReadsWholeArrays()
{
    QFETCH(bool, tooShort);
#ifndef FUZZ_TEST_ASAN
    // Without the sanitizer the stray read would most likely go unnoticed, and the row would fail
    // although the fake GL did its work.
    if (tooShort)
        QSKIP("A read past an array shows only under AddressSanitizer (the sanitizer build)");
#endif
    const ChildEnd end = caseInChild(glCaseOption, QTest::currentDataTag());
    if (!tooShort) {
        QVERIFY2(end.clean(), end.describe().constData());
        return;
    }
    QVERIFY2(!end.clean(), end.describe().constData());
    // A bad end is not enough: it has to be the sanitizer's report of a heap array overrun, and
    // not an abort by the fake GL.
    QVERIFY2(end.errors.contains("heap-buffer-overflow"), end.errors.constData());
}

void TestFuzzRegressions::framesFollowTheViewsClock_data()
{
    QTest::addColumn<int>("frameCount");
    QTest::addColumn<std::vector<int>>("frames");

    // With no frames, or one, the clock stays at 0 for the four first frames. No jump follows, as
    // both would start before frame 0.
    QTest::newRow("no frames") << 0 << std::vector<int>{0, 0, 0, 0};
    QTest::newRow("one frame") << 1 << std::vector<int>{0, 0, 0, 0};
    // The first four steps end on frame 0 again. The jump to the middle would start at 3 / 2 - 1 =
    // 0, not past that frame, so it is left out; the other starts at 1 and shows 2, 0, 1.
    QTest::newRow("three frames") << 3 << std::vector<int>{0, 1, 2, 0, 2, 0, 1};
    // The jumps start from 10 / 2 - 1 = 4 and 10 - 2 = 8, which are not shown themselves: the
    // steps after them give 5, 6, 7 and 9, 0, 1.
    QTest::newRow("ten frames") << 10 << std::vector<int>{0, 1, 2, 3, 5, 6, 7, 9, 0, 1};
    QTest::newRow("a hundred frames") << 100 << std::vector<int>{0, 1, 2, 3, 50, 51, 52, 99, 0, 1};
    // The largest frame count an int can hold shows that the arithmetic does not overflow: the
    // last step adds 1 to INT_MAX - 1 before it wraps to 0.
    const int half = INT_MAX / 2;
    QTest::newRow("the most frames")
        << INT_MAX << std::vector<int>{0, 1, 2, 3, half, half + 1, half + 2, INT_MAX - 1, 0, 1};
}

// The first frames the view's clock shows, frames further on, and the last
// with the wrap back to frame 0, each reached from the frame before as the
// clock plays them.
void TestFuzzRegressions::framesFollowTheViewsClock()
{
    QFETCH(int, frameCount);
    QFETCH(std::vector<int>, frames);
    QCOMPARE(viewFrames(frameCount), frames);
}

int main(int argc, char** argv)
{
    // The child's modes come before any Qt application or test is set up, so a child runs its one
    // case and returns. Other arguments go on to Qt Test.
    if (argc == 3 && std::strcmp(argv[1], glCaseOption) == 0)
        return runCase(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], fileOption) == 0)
        return runFile(argv[2]);
    // Must exist before the tests run, because caseInChild asks it for the path of this program.
    QCoreApplication app(argc, argv);
    TestFuzzRegressions test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fuzzregressions.moc"
