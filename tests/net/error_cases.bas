; A handle that is not a live stream of the kind a command takes, a host index outside
; the list, and starting a game twice or using one that is not started, raise their
; runtime errors in every mode. net_test.py runs this
; program once per case of its table, naming the case in NET_CASE.
; mode: release
u = CreateUDPStream()
Select GetEnv("NET_CASE")
  Case "udp closed"
    CloseUDPStream u
    RecvUDPMsg u
  Case "udp as tcp"
    TCPStreamIP u
  Case "tcp as udp"
    server = CreateTCPServer(0)
    UDPMsgPort server
  Case "server unknown"
    CloseTCPServer u
  Case "host index"
    CountHostIPs "127.0.0.1"
    HostIP 2
  Case "host index 0"
    HostIP 0
  Case "game twice"
    HostNetGame "twice"
    JoinNetGame "twice", "127.0.0.1"
  Case "host twice"
    HostNetGame "twice"
    HostNetGame "twice"
  Case "player without game"
    CreateNetPlayer "nobody"
  Case "delete without game"
    DeleteNetPlayer 1
  Case "send without game"
    SendNetMsg 1, "x", 1
  Case "receive without game"
    RecvNetMsg
  Case "stopped game"
    HostNetGame "stopped"
    StopNetGame
    RecvNetMsg
End Select
DebugLog "reached"
