// Windows' settings: animations in windows turned off (Settings, Ease of
// Access, "Show animations"), and a high-contrast theme.
#include <windows.h>

#include "platform/desktop/desktop_comfort.h"

DesktopComfort desktopComfortSettings() {
    DesktopComfort comfort;
    BOOL animations = TRUE;
    if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animations, 0)) comfort.reducedMotion = !animations;
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0))
        comfort.moreContrast = (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
    return comfort;
}
