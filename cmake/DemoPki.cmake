# Demo identity material, generated into the build tree at configure time. Nothing here
# is ever committed. A packager points the VM_* cache variables at a school's real files.
#
# Results (cache/normal variables used by the rest of the build):
#   VM_PKI_DIR                 folder of the generated material
#   VM_CLIENT_CERT_FILE        client certificate (PEM), embedded in vmw as "VM_ID_CC"
#   VM_CLIENT_KEY_FILE         client key, PKCS#8 PEM encrypted, embedded as "VM_ID_CK"
#   VM_CLIENT_PASSPHRASE_FILE  file holding the key's pass phrase (one line, no newline)
#   VM_TRUST_CA_FILE           CA that vmw trusts for the server's certificate
#   VM_SERVER_CERT_FILE        tarveld's certificate (localhost, 127.0.0.1, ::1)
#   VM_SERVER_KEY_FILE         tarveld's key (unencrypted, owner-only)
#   VM_SERVER_CLIENT_CA_FILE   CA that tarveld requires client certificates to chain to

find_program(OPENSSL_EXECUTABLE openssl REQUIRED)

set(VM_PKI_DIR ${CMAKE_BINARY_DIR}/pki)
set(_demo_ca_key ${VM_PKI_DIR}/ca.key)
set(_demo_ca ${VM_PKI_DIR}/ca.pem)

function(_vm_openssl)
    execute_process(COMMAND ${OPENSSL_EXECUTABLE} ${ARGN}
        WORKING_DIRECTORY ${VM_PKI_DIR}
        RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
    if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "openssl ${ARGN} failed: ${_err}")
    endif()
endfunction()

if(NOT EXISTS ${VM_PKI_DIR}/.complete)
    file(MAKE_DIRECTORY ${VM_PKI_DIR})
    file(CHMOD ${VM_PKI_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    message(STATUS "Generating the demo PKI in ${VM_PKI_DIR}")

    # Pass phrase of the client key: random, never in the source tree.
    execute_process(COMMAND ${OPENSSL_EXECUTABLE} rand -hex 24
        OUTPUT_VARIABLE _pass OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "openssl rand failed")
    endif()
    file(WRITE ${VM_PKI_DIR}/client.pass "${_pass}")

    file(WRITE ${VM_PKI_DIR}/server.ext
        "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
        "extendedKeyUsage=serverAuth\nsubjectAltName=DNS:localhost,IP:127.0.0.1,IP:::1\n")
    file(WRITE ${VM_PKI_DIR}/client.ext
        "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=clientAuth\n")

    _vm_openssl(req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes
        -keyout ca.key -out ca.pem -days 3650 -subj "/O=Velmora demo/CN=Velmora demo CA"
        -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign")

    _vm_openssl(req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes
        -keyout server.key -out server.csr -subj "/O=Velmora demo/CN=localhost")
    _vm_openssl(x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial
        -out server.pem -days 3650 -extfile server.ext)

    _vm_openssl(req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes
        -keyout client.plain.key -out client.csr -subj "/O=Velmora demo/CN=vmw demo client")
    _vm_openssl(x509 -req -in client.csr -CA ca.pem -CAkey ca.key -CAcreateserial
        -out client.pem -days 3650 -extfile client.ext)
    _vm_openssl(pkcs8 -topk8 -v2 aes-256-cbc -in client.plain.key -out client.key.pem
        -passout file:client.pass)
    file(REMOVE ${VM_PKI_DIR}/client.plain.key ${VM_PKI_DIR}/server.csr ${VM_PKI_DIR}/client.csr)
    file(GLOB _pki_files ${VM_PKI_DIR}/*)
    foreach(_f IN LISTS _pki_files)
        file(CHMOD ${_f} FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
    endforeach()
    file(WRITE ${VM_PKI_DIR}/.complete "")
endif()

set(VM_CLIENT_CERT_FILE ${VM_PKI_DIR}/client.pem CACHE FILEPATH "Client certificate (PEM) embedded in vmw")
set(VM_CLIENT_KEY_FILE ${VM_PKI_DIR}/client.key.pem CACHE FILEPATH "Encrypted client key (PKCS#8 PEM) embedded in vmw")
set(VM_CLIENT_PASSPHRASE_FILE ${VM_PKI_DIR}/client.pass CACHE FILEPATH "File holding the client key's pass phrase")
set(VM_TRUST_CA_FILE ${_demo_ca} CACHE FILEPATH "CA that vmw trusts for the server certificate")
set(VM_SERVER_CERT_FILE ${VM_PKI_DIR}/server.pem CACHE FILEPATH "tarveld certificate")
set(VM_SERVER_KEY_FILE ${VM_PKI_DIR}/server.key CACHE FILEPATH "tarveld private key")
set(VM_SERVER_CLIENT_CA_FILE ${_demo_ca} CACHE FILEPATH "CA that tarveld requires of client certificates")
