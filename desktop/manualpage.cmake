# cmake -DTEXTS=... -DSOURCE=sarvell.1.in -DTARGET=sarvell.1
#       -DPROJECT_VERSION=... -DSARVELL_RELEASE_DATE=... -P manualpage.cmake
# Fills the manual page with the version and the day, and with what
# make_manual_texts wrote to TEXTS.
include(${TEXTS})
configure_file(${SOURCE} ${TARGET} @ONLY)
