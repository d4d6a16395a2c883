/*
 * Defines the shared record, which starts with its in-class default values.
 */
#include "device/programm_info.h"

tProgrammInfo ProgrammInfo;
