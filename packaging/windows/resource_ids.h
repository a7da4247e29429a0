// The numbers of the program's resources (lumeko.rc), for the resource
// compiler and the code that loads them.
#pragma once

#define LUMEKO_PROGRAM_ICON 1  // the first icon, which Explorer shows for the program file
