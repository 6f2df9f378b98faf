#pragma once

#include <QString>
#include <QStringList>

namespace sonabrel::test {

// Runs the real FFmpeg (from the search path) to make a media file for a test:
// ffmpeg -y -v error <arguments> <folder>/<name>. Returns the file's path, or an empty text when
// FFmpeg failed (its messages are printed).
QString make_media(const QString& folder, const QString& name, const QStringList& arguments);

// Short lavfi inputs for `arguments`, for example lavfi_sine(1.0, 48000, 2) gives
// {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=1", "-ac", "2"}-like input
// arguments (one input; add the output options yourself).
QStringList lavfi_sine(double seconds, int sample_rate = 48000, int frequency = 440);
QStringList lavfi_video(double seconds);

// What ffprobe reads of a file's first audio stream: "codec_name,channels,duration" (for example
// "ac3,2,1.024000"), or empty when it finds no audio stream or cannot read the file.
QString probe_audio(const QString& path);

// The absolute path of an executable on the search path, or empty.
QString find_on_path(const QString& name);

}  // namespace sonabrel::test
