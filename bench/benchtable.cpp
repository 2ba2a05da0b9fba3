// Reads the JSON results of the benchmark programs and prints one table:
// every figure as a ratio to a reference measured in the same run, and the
// targets as PASS or FAIL. Exits with 1 when a target is missed or could not
// be measured.
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace
{

// One figure boiled down to what a table row needs. A non-empty error makes rowFor show that text
// as a note and give no ratio, whatever seconds holds. fields keeps the first run's raw JSON, for
// values that are read once and not pooled, such as bytes and pixelsDiffering.
struct Result {
    double seconds = 0.0;
    QHash<QString, double> counters; // the medians of the pooled counters
    QString label;
    QJsonObject fields;
    QString error;
};

using Results = QHash<QString, Result>;

// The factor that turns a run's real_time into seconds. Text other than the three units below, "s"
// included, counts as seconds.
double secondsPerUnit(const QString& unit)
{
    if (unit == "ns")
        return 1e-9;
    if (unit == "us")
        return 1e-6;
    if (unit == "ms")
        return 1e-3;
    return 1.0;
}

// "startup/bare/iterations:1/manual_time" names the figure "startup/bare".
QString figureName(const QString& runName)
{
    QStringList kept;
    // Parts with a colon are settings the benchmark library appends, such as iterations:1. A plain
    // number has no colon and stays, so "rebuild/99" remains distinct from "rebuild/3".
    for (const QString& part : runName.split('/'))
        if (!part.contains(':') && part != "manual_time" && part != "real_time")
            kept << part;
    return kept.join('/');
}

// Every repetition of every figure, pooled over all the files given: a
// figure measured in several processes is then not at the mercy of where one
// process's memory happened to land.
struct Samples {
    // One entry per run that succeeded, already in seconds; its size is the run count that medians
    // reports.
    std::vector<double> seconds;
    // The counters whose every run counts, not only the first: what a
    // process measures of itself from outside.
    QHash<QString, std::vector<double>> counters;
    Result details; // label and counters of the first run, and any error
};

// Only counters listed here are gathered from every run. A Quantity must name one of them, or
// valueOf finds nothing and the row gets no ratio.
const QStringList pooledCounters{"peakBytes", "arrayBytes"};

// Adds one file's runs to samples, so that calls for several files pool runs of the same name. A
// file that cannot be opened adds nothing.
void readSamples(const QString& path, QHash<QString, Samples>& samples)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The statistics of a counter that is 0 in every run come out as nan,
    // which JSON has no word for.
    const QString text =
        QString::fromUtf8(file.readAll())
            .replace(QRegularExpression(R"((?i):\s*-?(nan|inf|infinity)\b)"), ": null");
    // Text that does not parse yields a null document, which gives an empty array here, so the
    // loop below does not run.
    const QJsonArray runs = QJsonDocument::fromJson(text.toUtf8())["benchmarks"].toArray();
    for (const QJsonValue& value : runs) {
        const QJsonObject run = value.toObject();
        // With repetitions the library also writes its own mean, median and deviation as entries;
        // pooled as runs, they would distort the median taken here.
        if (run["run_type"].toString() == "aggregate")
            continue;
        const QString name = figureName(run["run_name"].toString(run["name"].toString()));
        // This creates the entry even when the run turns out to have failed, so a figure that only
        // fails appears with its error and not as absent.
        Samples& figure = samples[name];
        // Holds only until the figure has a time or an error, so label and fields stay those of
        // its first run, even across files.
        if (figure.seconds.empty() && figure.details.error.isEmpty()) {
            figure.details.label = run["label"].toString();
            figure.details.fields = run;
        }
        // A failed run gives no time, but its error outlasts any good runs before or after it. If
        // several fail, the last message is kept.
        if (run["error_occurred"].toBool()) {
            figure.details.error = run["error_message"].toString("failed");
            continue;
        }
        // For benchmarks with manual timing, real_time is the time they set themselves. The cpu
        // figures use it for cores kept busy: 0.02 of a core arrives as 20 with unit ms and is
        // stored as 0.02.
        figure.seconds.push_back(run["real_time"].toDouble() *
                                 secondsPerUnit(run["time_unit"].toString("ns")));
        for (const QString& counter : pooledCounters)
            if (run.contains(counter))
                figure.counters[counter].push_back(run[counter].toDouble());
    }
}

// Takes its own copy because it sorts. The list must not be empty: medians checks seconds first,
// and a counter's list exists only once a value has been pushed.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the two middle values: 10, 1, 3, 2 sorts to 1, 2, 3, 10 and gives (2
    // + 3) / 2 = 2.5.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Each figure's median; a figure that failed in any run keeps that error.
Results medians(const QHash<QString, Samples>& samples, int& fewest, int& most)
{
    Results results;
    for (auto it = samples.begin(); it != samples.end(); ++it) {
        Result result = it->details;
        // Reached when every run failed with an empty message; without this text rowFor would take
        // the figure for a good one with a time of 0.
        if (it->seconds.empty() && result.error.isEmpty())
            result.error = "no runs";
        if (!it->seconds.empty()) {
            result.seconds = median(it->seconds);
            for (auto counter = it->counters.begin(); counter != it->counters.end(); ++counter)
                result.counters[counter.key()] = median(counter.value());
            const int count = static_cast<int>(it->seconds.size());
            // Zero means no figure counted yet, which is why the caller must pass both as 0; a
            // real count is at least 1 here. Counts of 5, 3 and 9 end as fewest 3 and most 9.
            fewest = fewest == 0 ? count : std::min(fewest, count);
            most = std::max(most, count);
        }
        results[it.key()] = result;
    }
    return results;
}

// Picks unit and decimals by size: 0.25 reads "250 ms", 0.0123 reads "12.30 ms", 0.0000456 reads
// "45.6 us" and 0.000000032 reads "32 ns".
QString duration(double seconds)
{
    if (seconds >= 0.1)
        return QString::number(seconds * 1e3, 'f', 0) + " ms";
    if (seconds >= 1e-3)
        return QString::number(seconds * 1e3, 'f', 2) + " ms";
    if (seconds >= 1e-6)
        return QString::number(seconds * 1e6, 'f', 1) + " us";
    return QString::number(seconds * 1e9, 'f', 0) + " ns";
}

// What a figure compares: the runs' times, or the median of a counter the
// runs report in bytes.
struct Quantity {
    QString counter; // empty: the time
    // A figure whose value is taken off the measured one: the part of a
    // peak above another's.
    QString lessFigure;
};

struct Figure {
    QString what;
    QString measured;
    QString against;
    QString reference;
    std::optional<double> limit;
    QString absentBecause = "not measured";
    Quantity measuredQuantity = {};
    Quantity referenceQuantity = {};
    // Times that are a period: shown with how many there are a second.
    bool asRate = false;
    // Its target is that the measured program succeeds, whatever the ratio.
    bool mustSucceed = false;

    bool hasTarget() const { return limit || mustSucceed; }
};

// The cells as finished text, with "-" where there is no value. The note is printed below the
// table.
struct Row {
    QString what, time, against, referenceTime, ratio, target, verdict;
    QString note;
};

QString mebibytes(double bytes)
{
    return QString::number(bytes / (1024.0 * 1024.0), 'f', 1) + " MiB";
}

// The figure's value, and how it reads; none when a counter is missing.
std::optional<std::pair<double, QString>> valueOf(const Result& result, const Quantity& quantity,
                                                  const Results& results)
{
    // No counter named means the time. rowFor has already turned away results that carry an error.
    if (quantity.counter.isEmpty())
        return std::pair{result.seconds, duration(result.seconds)};
    if (!result.counters.contains(quantity.counter))
        return std::nullopt;
    double value = result.counters[quantity.counter];
    if (!quantity.lessFigure.isEmpty()) {
        // This third figure is not among the two rowFor checked, so its presence, error and
        // counter are checked here.
        const auto less = results.find(quantity.lessFigure);
        if (less == results.end() || !less->error.isEmpty() ||
            !less->counters.contains(quantity.counter))
            return std::nullopt;
        // With a peak of 300 MiB and 100 MiB for the other figure, 200 MiB remains to be compared.
        value -= less->counters[quantity.counter];
    }
    return std::pair{value, mebibytes(value)};
}

Row rowFor(const Figure& figure, const Results& results, bool& targetsMet)
{
    Row row{figure.what, "-", figure.against, "-", "-", "-", "-", {}};
    if (figure.limit) {
        row.target = "<= " + QString::number(*figure.limit, 'g', 3) + "x";
        row.verdict = "FAIL";
    } else if (figure.mustSucceed) {
        row.target = "status 0";
        row.verdict = "FAIL";
    }
    const auto measured = results.find(figure.measured);
    const auto reference = results.find(figure.reference);
    if (measured == results.end() || reference == results.end()) {
        row.note = figure.absentBecause;
        targetsMet = targetsMet && !figure.hasTarget();
        return row;
    }
    if (!measured->label.isEmpty())
        row.what += " (" + measured->label + ")";
    if (!measured->error.isEmpty() || !reference->error.isEmpty()) {
        row.note = measured->error.isEmpty() ? reference->error : measured->error;
        // What the reference took is worth seeing where ours failed.
        if (reference->error.isEmpty())
            if (const auto referenceValue = valueOf(*reference, figure.referenceQuantity, results))
                row.referenceTime = referenceValue->second;
        targetsMet = targetsMet && !figure.hasTarget();
        return row;
    }
    const auto measuredValue = valueOf(*measured, figure.measuredQuantity, results);
    const auto referenceValue = valueOf(*reference, figure.referenceQuantity, results);
    if (!measuredValue || !referenceValue || referenceValue->first <= 0.0) {
        row.note = "a figure it needs was not reported";
        targetsMet = targetsMet && !figure.hasTarget();
        return row;
    }
    const double ratio = measuredValue->first / referenceValue->first;
    row.time = measuredValue->second;
    row.referenceTime = referenceValue->second;
    if (figure.asRate) {
        const auto rate = [](double seconds) {
            return QString::number(1.0 / seconds, 'f', 1) + " a second";
        };
        row.time = rate(measuredValue->first);
        row.referenceTime = rate(referenceValue->first);
    }
    row.ratio = QString::number(ratio, 'f', 2) + "x";
    if (figure.limit) {
        const bool met = ratio <= *figure.limit;
        row.verdict = met ? "PASS" : "FAIL";
        targetsMet = targetsMet && met;
    } else if (figure.mustSucceed) {
        row.verdict = "PASS";
    }
    return row;
}

// Wording for the against column only. The size comes from the first copy run's bytes field:
// 524288 reads as 512 KiB.
QString copiedBytes(const Results& results, int sideNum)
{
    const auto copy = results.find(QString("copy/%1").arg(sideNum));
    if (copy == results.end())
        return "copying the mesh's bytes";
    const double kib = copy->fields["bytes"].toDouble() / 1024.0;
    return "copying its " + QString::number(kib, 'f', 0) + " KiB";
}

// The reference frame is only a fair one if it shows what the view shows.
QString displayListPicture(const Results& results)
{
    const auto replay = results.find("frame/displayList");
    if (replay == results.end() || !replay->fields.contains("pixelsDiffering"))
        return "the same picture, ring from a display list";
    const int differing = replay->fields["pixelsDiffering"].toInt();
    return QString("the same picture (%1 pixels differ), ring from a display list").arg(differing);
}

// The most the viewer draws opens, as STL and PLY, its time shown beside
// the peer's; the 3DS model at 4M faces against the peer's time.
void addLargestModelFigures(std::vector<Figure>& list, const QString& peerAbsent)
{
    const QString against = "f3d --output of the same file, same size";
    const Quantity peak{"peakBytes", {}};
    for (const char* format : {"stl", "ply"}) {
        const QString sarvell = QString("peer/largest-%1/sarvell").arg(format);
        const QString peer = QString("peer/largest-%1/f3d").arg(format);
        const QString what =
            QString("8.2M-face model as %1 at 1920x1080").arg(QString(format).toUpper());
        Figure opens{QString("snapshot process, %1: opens, wall time").arg(what), sarvell,
                     against, peer, std::nullopt, peerAbsent};
        opens.mustSucceed = true;
        list.push_back(opens);
        list.push_back({QString("snapshot process, %1: peak memory (viewer or reader)").arg(what),
                        sarvell, against, peer, std::nullopt, peerAbsent, peak, peak});
    }
    const QString what = "4M-face model as 3DS at 1920x1080";
    list.push_back({QString("snapshot process, %1: wall time").arg(what), "peer/large4m/sarvell",
                    against, "peer/large4m/f3d", 0.75, peerAbsent});
    list.push_back({QString("snapshot process, %1: peak memory").arg(what), "peer/large4m/sarvell",
                    against, "peer/large4m/f3d", std::nullopt, peerAbsent, peak, peak});
}

std::vector<Figure> figures(const Results& results)
{
    std::vector<Figure> list;
    for (int sideNum : {3, 24, 99}) {
        Figure rebuild{QString("rebuild SideNum %1, Twist 99").arg(sideNum),
                       QString("rebuild/%1").arg(sideNum), copiedBytes(results, sideNum),
                       QString("copy/%1").arg(sideNum), std::nullopt};
        // A guard against the sweep getting slower, not a fixed bound: the
        // copy it is held against runs at the machine's memory speed, the
        // sweep at its arithmetic speed, and the two differ by machine.
        if (sideNum == 99)
            rebuild.limit = 6.0;
        list.push_back(rebuild);
    }
    list.push_back({"frame: paintGL at 600x498", "frame/paintGL", "a frame that only clears",
                    "frame/clear", std::nullopt});
    list.push_back({"frame: paintGL at 600x498", "frame/paintGL", displayListPicture(results),
                    "frame/displayList", 1.3});
    list.push_back({"model: drawFrame, shipped model", "model/shipped", "a frame that only clears",
                    "frame/clear", std::nullopt,
                    "not measured: no knot3.3DS in the run folder yet"});
    list.push_back({"model: drawFrame, largest shared file", "model/largest",
                    "a frame that only clears", "frame/clear", std::nullopt,
                    "not measured: no 3DS files in tests/data/3ds"});
    if (results.contains("model/mostNodes"))
        list.push_back({"model: drawFrame, shared file with most nodes", "model/mostNodes",
                        "a frame that only clears", "frame/clear", std::nullopt});
    const QString peerAbsent = "not measured: f3d is not installed (scripts/bench installs it)";
    const Quantity peak{"peakBytes", {}};
    for (const auto& [which, what] : {std::pair{"large", "1M-face model at 1920x1080"},
                                      std::pair{"knot", "knot3.3DS at 578x367"}}) {
        const QString sarvell = QString("peer/%1/sarvell").arg(which);
        const QString peer = QString("peer/%1/f3d").arg(which);
        list.push_back({QString("snapshot process, %1: wall time").arg(what), sarvell,
                        "f3d --output of the same file, same size", peer, 0.6, peerAbsent});
        list.push_back({QString("snapshot process, %1: peak memory").arg(what), sarvell,
                        "f3d --output of the same file, same size", peer, 0.75, peerAbsent, peak,
                        peak});
    }
    // The aim is 0.7 of the peer's time; a row passes at its par.
    for (const char* format : {"stl", "ply", "obj", "glb"}) {
        const QString sarvell = QString("peer/large-%1/sarvell").arg(format);
        const QString peer = QString("peer/large-%1/f3d").arg(format);
        const QString what =
            QString("1M-face model as %1 at 1920x1080").arg(QString(format).toUpper());
        list.push_back({QString("snapshot process, %1: wall time").arg(what), sarvell,
                        "f3d --output of the same file, same size", peer, 1.0, peerAbsent});
        list.push_back({QString("snapshot process, %1: peak memory (viewer or reader)").arg(what),
                        sarvell, "f3d --output of the same file, same size", peer, 1.0, peerAbsent,
                        peak, peak});
    }
    addLargestModelFigures(list, peerAbsent);
    // The software renderer's binning of the batches in flight is about
    // twice the arrays by itself: the guard counts it.
    list.push_back({"snapshot process, 1M-face model: peak above the empty viewer's",
                    "peer/large/sarvell", "the bytes of its vertex and index arrays",
                    "peer/large/sarvell", 3.0, "not measured",
                    Quantity{"peakBytes", "peer/empty/sarvell"}, Quantity{"arrayBytes", {}}});
    list.push_back({"window: opening the 1M-face model", "large/open",
                    "f3d opening it to a picture, whole process", "peer/large/f3d", std::nullopt,
                    peerAbsent});
    // Plain on the software renderer while the scene moves, as the floor is.
    list.push_back({"window: a frame of the 1M-face model, turning", "large/frame",
                    "the same buffers drawn bare, no state changes, single-sampled too",
                    "large/floor", 1.2});
    list.push_back({"window: a frame of the 1M-face model, turning", "large/frame",
                    "f3d's frame turning it (a drag played into its window)",
                    "peer/turning/f3d", 1.3, peerAbsent});
    list.push_back({"window: the 1M-face model's one frame at rest, multisampled",
                    "large/resting", "a frame while it turns, plain", "large/frame",
                    std::nullopt});
    list.push_back({"start-up to first frame shown", "startup/sarvell",
                    "a bare QOpenGLWidget window", "startup/bare", 1.5});
    // Processor seconds per second of wall time, shown as times.
    list.push_back({"processor: playing the knot, paced", "cpu/playing",
                    "the same, painting as fast as it can", "cpu/unpaced", 0.5});
    list.push_back({"processor: playing the knot, paced", "cpu/playing",
                    "the same, multisampling every frame", "cpu/smoothAlways", 0.9});
    list.push_back({"processor: playing the knot, paced", "cpu/playing", "f3d playing it",
                    "peer/playing/f3d", std::nullopt,
                    "not measured: Debian's f3d 1.3 plays no animation of a 3DS file"});
    // The frames the clock asks for, 30 a second, against the pictures a
    // screenshot tells apart: a paint late past its frame shows one less.
    Figure pictures{"window: distinct pictures shown, the knot playing", "cpu/pictures",
                    "the frames its clock shows", "cpu/clockFrame", 30.0 / 29.5};
    pictures.asRate = true;
    list.push_back(pictures);
    list.push_back({"processor: the knot paused with Space", "cpu/paused", "one core busy",
                    "cpu/oneCore", 0.02});
    list.push_back({"processor: a still model of 100 frames (as paused)", "cpu/still",
                    "one core busy", "cpu/oneCore", 0.02});
    return list;
}

// Goes over the rows twice, since a column's width is known only after every cell, the header's
// included, has been measured. Both passes must list the cells in the same order.
void print(const std::vector<Row>& rows)
{
    Row header{"figure", "time", "against", "time", "ratio", "target", "result", {}};
    std::vector<Row> all{header};
    all.insert(all.end(), rows.begin(), rows.end());
    qsizetype widths[7] = {};
    for (const Row& row : all) {
        const QString cells[7] = {row.what,  row.time,   row.against, row.referenceTime,
                                  row.ratio, row.target, row.verdict};
        for (int i = 0; i < 7; ++i)
            widths[i] = std::max(widths[i], cells[i].size());
    }
    for (const Row& row : all) {
        const QString cells[7] = {row.what,  row.time,   row.against, row.referenceTime,
                                  row.ratio, row.target, row.verdict};
        QString line;
        for (int i = 0; i < 7; ++i) {
            // The two times and the ratio are set to the right, the text columns to the left.
            const bool number = i == 1 || i == 3 || i == 4;
            line += number ? cells[i].rightJustified(widths[i]) : cells[i].leftJustified(widths[i]);
            line += i < 6 ? "  " : "";
        }
        // Trimming drops the padding after the last column.
        std::printf("%s\n", qPrintable(line.trimmed()));
    }
    // Notes follow the table so that long ones do not widen a column. They name the reference as
    // well, because two rows can share the same what.
    for (const Row& row : rows)
        if (!row.note.isEmpty())
            std::printf("%s, against %s: %s\n", qPrintable(row.what), qPrintable(row.against),
                        qPrintable(row.note));
}

} // namespace

int main(int argc, char** argv)
{
    QHash<QString, Samples> samples;
    // All files are read before any median is taken, as runs of one figure may be spread over
    // several of them.
    for (int i = 1; i < argc; ++i)
        readSamples(QString::fromLocal8Bit(argv[i]), samples);
    int fewest = 0, most = 0;
    const Results results = medians(samples, fewest, most);

    bool targetsMet = true;
    std::vector<Row> rows;
    for (const Figure& figure : figures(results))
        rows.push_back(rowFor(figure, results, targetsMet));

    // One number when every figure has the same count, otherwise a range such as "3 to 9"; with no
    // times read at all it is 0.
    const QString runs =
        fewest == most ? QString::number(most) : QString("%1 to %2").arg(fewest).arg(most);
    std::printf("Sarvell benchmarks, Release build: each time is the median of its %s runs; "
                "each ratio is taken against a reference measured in the same runs.\n\n",
                qPrintable(runs));
    print(rows);
    std::printf("\n%s\n", targetsMet ? "All targets met." : "Some targets are not met.");
    // The exit status lets a calling script see a missed or unmeasured target without reading the
    // table.
    return targetsMet ? 0 : 1;
}
