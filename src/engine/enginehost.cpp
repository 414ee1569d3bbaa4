#include "enginehost.h"

#include "job.h"

#include "enginecontext.h"
#include "engineui.h"

EngineEvents &engineEvents()
{
    static EngineEvents events;
    return events;
}

void engineMessage(const EngineContext &context, const QString &text)
{
    // From a job the message is shown on the window thread while the job waits.
    Job::onWindowThread<bool>(
        [text, &ui = context.usedUi()] {
            ui.inform(text);
            return true;
        },
        false);
}
