# Included by cpack before it makes a package: a package carries the demo identity, token
# values or school only when the packager asked for a demo build. scripts/package.sh runs it
# before building too (cmake -DCPACK_CONFIG=<build>/CPackConfig.cmake -P CPackChecks.cmake).
if(DEFINED CPACK_CONFIG)
    include(${CPACK_CONFIG})
endif()
if(CPACK_VM_PACKAGE_DEMO_SETTINGS AND NOT CPACK_VM_PACKAGE_DEMO)
    list(JOIN CPACK_VM_PACKAGE_DEMO_SETTINGS ", " _settings)
    message(FATAL_ERROR
        "These settings still name the demo material: ${_settings}. Point them at the "
        "school's own files, or ask for a demo build (scripts/package.sh --demo).")
endif()
