#pragma once
// The makers' two sites. The banner artwork prints these host names too: the art
// generator reads them from this file, so change them only here.
namespace XF {
inline constexpr char HostBrontela[] = "www.brontela.com";
inline constexpr char HostTORNAVEX[] = "www.tornavex.com";
} // namespace XF
