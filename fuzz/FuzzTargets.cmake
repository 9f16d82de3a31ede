# The fuzz targets and what each one's body needs. Shared by fuzz/ (libFuzzer executables,
# clang) and tests/fuzz (the same bodies replaying the seed corpus under any compiler).
set(VM_FUZZ_DIR ${CMAKE_SOURCE_DIR}/fuzz)
set(VM_FUZZ_TARGETS framing protocol_reader method_param authority)

# Adds the body of fuzz target NAME to the executable EXE.
function(vm_fuzz_target_body exe name)
    target_sources(${exe} PRIVATE ${VM_FUZZ_DIR}/${name}.cpp ${VM_FUZZ_DIR}/FuzzSupport.h)
    target_include_directories(${exe} PRIVATE ${VM_FUZZ_DIR})
    target_link_libraries(${exe} PRIVATE vm_transport vm_protocol vm_core)
    if(name STREQUAL "protocol_reader")
        # The templates of requests and responses come from the server's real catalogue.
        set(_catalogue ${CMAKE_SOURCE_DIR}/server/catalogue.xml)
        set_source_files_properties(${_catalogue} PROPERTIES QT_RESOURCE_ALIAS catalogue.xml)
        qt_add_resources(${exe} ${exe}_catalogue PREFIX /fuzz FILES ${_catalogue})
    endif()
endfunction()
