#include "core/jobs/allowed_programs.h"

#include "core/job_state.h"

namespace sonabrel {

QStringList allowed_programs(const JobState& job, const QString& codec) {
    QStringList programs{job.ffmpeg};
    if (codec == QLatin1String("FDK-AAC")) {
        programs.append(job.fdkaac);
    } else if (codec == QLatin1String("QAAC")) {
        programs.append(job.qaac);
    }
    return programs;
}

}  // namespace sonabrel
