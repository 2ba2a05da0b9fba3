// The probe of the real GL context on the display: what it reads of
// contexts made in the formats the view, or a stricter program, asks for.
#include "ciglwidget.h"
#include "glrequirements.h"

#include <QTest>

Q_DECLARE_METATYPE(QSurfaceFormat::OpenGLContextProfile)

class TestGlProbe : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void readsTheContext_data();
    void readsTheContext();
};

void TestGlProbe::cleanup()
{
    setDefaultViewFormat();
}

void TestGlProbe::readsTheContext_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QSurfaceFormat::OpenGLContextProfile>("profile");
    QTest::addColumn<bool>("fixedFunction");
    QTest::addColumn<bool>("usable");

    // 0.0: the version setDefaultViewFormat leaves as Qt's default.
    QTest::newRow("the view's format")
        << 0 << 0 << QSurfaceFormat::CompatibilityProfile << true << true;
    QTest::newRow("2.1") << 2 << 1 << QSurfaceFormat::NoProfile << true << true;
    // Qt asks for a forward-compatible context of 3.0 or later unless told
    // to keep the deprecated functions; setDefaultFormat below always does.
    QTest::newRow("3.3 compatibility")
        << 3 << 3 << QSurfaceFormat::CompatibilityProfile << true << true;
    QTest::newRow("3.3 core") << 3 << 3 << QSurfaceFormat::CoreProfile << false << false;
}

void TestGlProbe::readsTheContext()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QSurfaceFormat::OpenGLContextProfile, profile);
    QFETCH(bool, fixedFunction);
    QFETCH(bool, usable);

    setDefaultViewFormat();
    if (major > 0) {
        QSurfaceFormat format = QSurfaceFormat::defaultFormat();
        format.setVersion(major, minor);
        format.setProfile(profile);
        format.setOption(QSurfaceFormat::DeprecatedFunctions,
                         profile != QSurfaceFormat::CoreProfile);
        QSurfaceFormat::setDefaultFormat(format);
    }
    const GlContextFacts facts = probeViewContext();
    const QString description = describeGl(facts);

    QVERIFY2(facts.created, qPrintable(description));
    QVERIFY(!facts.openGLES);
    QVERIFY2(facts.majorVersion >= qMax(major, 1), qPrintable(description));
    QVERIFY2(!facts.renderer.isEmpty(), qPrintable(description));
    QVERIFY2(facts.depthBufferBits > 0, qPrintable(description));
    QVERIFY2(facts.framebufferObjects, qPrintable(description));
    QVERIFY2(facts.fixedFunction == fixedFunction, qPrintable(description));
    if (profile == QSurfaceFormat::CoreProfile)
        QCOMPARE(facts.profile, QSurfaceFormat::CoreProfile);
    else
        QVERIFY2(facts.profile != QSurfaceFormat::CoreProfile, qPrintable(description));
    QCOMPARE(glShortcoming(facts).isEmpty(), usable);
}

QTEST_MAIN(TestGlProbe)
#include "tst_glprobe.moc"
