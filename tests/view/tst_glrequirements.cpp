// The judgement of whether the view can draw in a GL context, and the words
// the user is told it in, over descriptions of contexts of every kind.
#include "glrequirements.h"

#include <QTest>

namespace
{

// The context Mesa's software renderer gives the view on a usual desktop.
GlContextFacts usable()
{
    // openGLES is not set here, so it stays as the type initialises it; the rows that expect
    // "OpenGL 4.5" and no shortcoming need that to be false. The depth of 24 and the renderer's
    // name turn up again in the expected texts of description_data, so a change here must be made
    // there too.
    GlContextFacts facts;
    facts.created = true;
    facts.majorVersion = 4;
    facts.minorVersion = 5;
    facts.profile = QSurfaceFormat::CompatibilityProfile;
    facts.depthBufferBits = 24;
    facts.fixedFunction = true;
    facts.framebufferObjects = true;
    facts.renderer = QStringLiteral("llvmpipe");
    return facts;
}

// Starts from usable() so that whatever is not passed in stays acceptable. A row that must be
// refused then has only the given version, profile or fixed-function result to blame.
GlContextFacts version(int major, int minor, QSurfaceFormat::OpenGLContextProfile profile,
                       bool fixedFunction = true)
{
    GlContextFacts facts = usable();
    facts.majorVersion = major;
    facts.minorVersion = minor;
    facts.profile = profile;
    facts.fixedFunction = fixedFunction;
    return facts;
}

// With created not set to true, the missing context must be reported ahead of the other gaps, and
// the description must stop at that one phrase.
GlContextFacts noContext()
{
    return GlContextFacts{};
}

// The fixed-function calls fail here as well, yet the reason must name OpenGL ES and the
// description must not list the failing calls.
GlContextFacts openGLES()
{
    GlContextFacts facts = version(3, 2, QSurfaceFormat::NoProfile, false);
    facts.openGLES = true;
    return facts;
}

// Zero stands for no depth buffer and -1 for a size that could not be read; the verdict must
// refuse both, and accept 16 as well as 24.
GlContextFacts withDepth(int bits)
{
    GlContextFacts facts = usable();
    facts.depthBufferBits = bits;
    return facts;
}

// Fixed function keeps its default of true, which leaves the framebuffer objects as the one thing
// wanting. The old version is not to blame: the 1.1 row of verdict_data passes with them present.
GlContextFacts withoutFramebufferObjects()
{
    GlContextFacts facts = version(1, 4, QSurfaceFormat::NoProfile);
    facts.framebufferObjects = false;
    return facts;
}

constexpr auto none = QSurfaceFormat::NoProfile;
constexpr auto core = QSurfaceFormat::CoreProfile;
constexpr auto compatibility = QSurfaceFormat::CompatibilityProfile;

} // namespace

// Lets a test table hold the type in a QVariant, which addColumn and QFETCH rely on. It has to
// stand at global scope and before the first such use.
Q_DECLARE_METATYPE(GlContextFacts)

class TestGlRequirements : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its table by the _data suffix and runs it once per row, so both
    // slots must be renamed together.
    void verdict_data();
    void verdict();
    void description_data();
    void description();
    void messageSaysWhatIsMissingNeededAndGot();
    void usableContextHasNoMessage();
    void softwareRenderers_data();
    void softwareRenderers();
};

void TestGlRequirements::verdict_data()
{
    // QFETCH finds a column at run time by this name and type, and each row must stream its values
    // in the order the columns are added.
    QTest::addColumn<GlContextFacts>("facts");
    // Empty: the view can draw; otherwise a word the reason must hold.
    QTest::addColumn<QString>("reason");

    QTest::newRow("4.5 compatibility") << usable() << QString();
    QTest::newRow("3.2 compatibility") << version(3, 2, compatibility) << QString();
    QTest::newRow("2.1 has no profiles") << version(2, 1, none) << QString();
    QTest::newRow("1.1 has no profiles") << version(1, 1, none) << QString();
    // A version from before profiles never is a core profile, whatever the
    // driver reports: only the calls themselves count there.
    QTest::newRow("3.1 reported core, calls work") << version(3, 1, core) << QString();
    QTest::newRow("16-bit depth buffer") << withDepth(16) << QString();

    QTest::newRow("no context") << noContext() << QStringLiteral("No OpenGL context");
    QTest::newRow("3.3 core") << version(3, 3, core, false) << QStringLiteral("core-profile");
    // 3.2 is the first version with profiles, so this row and the 3.1 core row above hold the two
    // sides of that boundary.
    QTest::newRow("3.2 core") << version(3, 2, core, false) << QStringLiteral("core-profile");
    // A driver that claims the calls in a core profile is not believed.
    QTest::newRow("4.6 core, calls claimed")
        << version(4, 6, core, true) << QStringLiteral("core-profile");
    QTest::newRow("3.1 without the calls")
        << version(3, 1, none, false) << QStringLiteral("fixed-function calls");
    // The profile alone is not enough: a compatibility context is refused too when the calls do
    // not work.
    QTest::newRow("compatibility, calls failing")
        << version(4, 5, compatibility, false) << QStringLiteral("fixed-function calls");
    QTest::newRow("OpenGL ES 3.2") << openGLES() << QStringLiteral("OpenGL ES");
    QTest::newRow("no framebuffer objects")
        << withoutFramebufferObjects() << QStringLiteral("framebuffer objects");
    QTest::newRow("no depth buffer") << withDepth(0) << QStringLiteral("depth buffer");
    QTest::newRow("depth size unknown") << withDepth(-1) << QStringLiteral("depth buffer");
}

void TestGlRequirements::verdict()
{
    QFETCH(GlContextFacts, facts);
    QFETCH(QString, reason);

    const QString shortcoming = glShortcoming(facts);
    // An empty reason needs its own branch, because every string contains the empty one and the
    // check below would pass whatever the shortcoming said.
    if (reason.isEmpty()) {
        QVERIFY2(shortcoming.isEmpty(), qPrintable(shortcoming));
        return;
    }
    QVERIFY2(shortcoming.contains(reason), qPrintable(shortcoming));
}

void TestGlRequirements::description_data()
{
    QTest::addColumn<GlContextFacts>("facts");
    QTest::addColumn<QString>("expected");

    QTest::newRow("usable") << usable()
                            << QStringLiteral("OpenGL 4.5 compatibility profile, a 24-bit depth "
                                              "buffer (renderer: llvmpipe)");
    // The whole text is compared, so the order counts: version 3.3, profile, depth, then what
    // fails, and the renderer last in brackets.
    QTest::newRow("core") << version(3, 3, core, false)
                          << QStringLiteral("OpenGL 3.3 core profile, a 24-bit depth buffer, "
                                            "fixed-function calls failing (renderer: llvmpipe)");
    QTest::newRow("no profile") << version(2, 1, none)
                                << QStringLiteral("OpenGL 2.1, a 24-bit depth buffer (renderer: "
                                                  "llvmpipe)");
    // ES has no fixed-function calls to fail: its name says it all.
    QTest::newRow("ES") << openGLES()
                        << QStringLiteral("OpenGL ES 3.2, a 24-bit depth buffer (renderer: "
                                          "llvmpipe)");
    QTest::newRow("no depth") << withDepth(0)
                              << QStringLiteral("OpenGL 4.5 compatibility profile, no depth "
                                                "buffer (renderer: llvmpipe)");
    QTest::newRow("no framebuffer objects")
        << withoutFramebufferObjects()
        << QStringLiteral(
               "OpenGL 1.4, a 24-bit depth buffer, no framebuffer objects (renderer: llvmpipe)");
    // An empty name must drop the whole bracketed part, not leave empty brackets behind.
    GlContextFacts unnamed = usable();
    unnamed.renderer.clear();
    QTest::newRow("renderer unknown")
        << unnamed << QStringLiteral("OpenGL 4.5 compatibility profile, a 24-bit depth buffer");
    QTest::newRow("no context") << noContext() << QStringLiteral("no OpenGL context");
}

void TestGlRequirements::description()
{
    QFETCH(GlContextFacts, facts);
    QFETCH(QString, expected);
    QCOMPARE(describeGl(facts), expected);
}

void TestGlRequirements::messageSaysWhatIsMissingNeededAndGot()
{
    const GlContextFacts facts = version(3, 3, core, false);
    const QStringList lines = glRequirementsMessage(facts).split(QLatin1Char('\n'));
    // QCOMPARE returns on failure, which keeps the indexing below within the list. A trailing
    // newline would give a fifth, empty line and fail here.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0],
             QStringLiteral("Sarvell cannot draw its view with the OpenGL it was given."));
    // Taken from the function itself, so that its wording can change without touching this test;
    // verdict() checks what it says.
    QCOMPARE(lines[1], glShortcoming(facts));
    QCOMPARE(lines[2], QStringLiteral("It needs %1.").arg(glNeeds()));
    QCOMPARE(lines[3], QStringLiteral("It got %1.").arg(describeGl(facts)));
    // The comparison with glNeeds() above would hold for any text, so its key words are checked
    // separately.
    for (const char* need : {"compatibility", "fixed-function", "depth buffer"})
        QVERIFY2(glNeeds().contains(QLatin1String(need)), need);
}

void TestGlRequirements::usableContextHasNoMessage()
{
    // QString counts a null and an empty string as equal, so either passes.
    QCOMPARE(glRequirementsMessage(usable()), QString());
}

// Named as each renderer reports itself; hardware drivers built with LLVM
// name it too, and must not pass for the software one.
void TestGlRequirements::softwareRenderers_data()
{
    QTest::addColumn<QString>("renderer");
    QTest::addColumn<bool>("software");

    QTest::newRow("llvmpipe") << QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
    QTest::newRow("softpipe") << QStringLiteral("softpipe") << true;
    QTest::newRow("swrast") << QStringLiteral("Software Rasterizer") << true;
    // The software renderer's name sits inside another's here, so looking only at the start of the
    // string would miss it.
    QTest::newRow("zink on lavapipe")
        << QStringLiteral("zink (llvmpipe (LLVM 15.0.6, 256 bits))") << true;
    QTest::newRow("radeonsi, built with LLVM")
        << QStringLiteral("AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)") << false;
    QTest::newRow("Intel") << QStringLiteral("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
    QTest::newRow("NVIDIA") << QStringLiteral("NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2") << false;
    // An empty name is no evidence of software rendering and must give false.
    QTest::newRow("unknown") << QString() << false;
}

void TestGlRequirements::softwareRenderers()
{
    QFETCH(QString, renderer);
    QFETCH(bool, software);
    QCOMPARE(isSoftwareRenderer(renderer), software);
}

// The facts are all made by hand, so a QCoreApplication is enough and the test runs without a
// display or a GL context.
QTEST_GUILESS_MAIN(TestGlRequirements)
#include "tst_glrequirements.moc"
