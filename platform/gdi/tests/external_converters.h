#pragma once
// Programs not written here that read our metafiles: emf2svg-conv and
// LibreOffice. Each conversion starts a process (LibreOffice takes seconds),
// so tests convert few pages.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace gdi_test {

// True when the program ran to a normal end with exit code 0 in time;
// `output` gets what it wrote.
inline bool runTool(const QString& program, const QStringList& args, int timeoutMs, QString* output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// emf2svg-conv from `emf` to `svg`; false (with the reason in output) when
// the tool is missing or fails.
inline bool convertWithEmf2Svg(const QString& emf, const QString& svg, QString* output)
{
    const QString tool = QStandardPaths::findExecutable("emf2svg-conv");
    if (tool.isEmpty()) {
        *output = "emf2svg-conv missing: run scripts/deps.sh";
        return false;
    }
    return runTool(tool, {"-i", emf, "-o", svg}, 60000, output);
}

// LibreOffice converts `files` to `format` ("png", a filter spec) into
// outDir, with a profile of its own there, so that the conversion neither
// waits for nor disturbs another LibreOffice.
inline bool convertWithLibreOffice(const QStringList& files, const QString& format, const QString& outDir,
                                   QString* output)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) {
        *output = "soffice missing: run scripts/deps.sh";
        return false;
    }
    const QString profile = QUrl::fromLocalFile(outDir + "/lo-profile").toString();
    return runTool(soffice,
                   QStringList{"-env:UserInstallation=" + profile, "--headless", "--norestore", "--convert-to", format,
                               "--outdir", outDir}
                       + files,
                   180000, output);
}

} // namespace gdi_test
